# Debian source packages fetched with `apt-get source`, through a sources list and apt state of our own (the
# machine's apt configuration is left as it is). Sourced by tools/web.sh (the browser build's libraries) and
# tools/build_sdl.sh (the desktop's SDL2).
#
#   debian_sources_init DIR TAG        the apt state goes to DIR/apt, the sources to DIR/sources; messages
#                                      start with "TAG: "
#   debian_sources_fetch PKG[=VER]...  downloads each source package: the version given, else the newest the
#                                      archive hands out; writes "PKG VERSION" lines to $debian_versions_file.
#                                      Returns 1 (saying which) when one cannot be had
#   debian_sources_unpack PKG DIR      unpacks the downloaded version into DIR, Debian's patches applied
#   sort_versions                      versions on standard input, newest first

debian_sources_init() {
  debian_apt_dir="$1/apt"
  debian_src_dir="$1/sources"
  debian_versions_file="$debian_src_dir/versions"
  debian_tag="$2"
  debian_apt_opts=(-o "Dir::Etc::SourceList=$debian_apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$debian_apt_dir/sources.list.d" -o "Dir::State::Lists=$debian_apt_dir/lists"
    -o "Dir::Cache=$debian_apt_dir/cache" -o "Dir::State::status=/var/lib/dpkg/status"
    -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1" -q)
}

debian_sources_fetch() {
  mkdir -p "$debian_apt_dir/sources.list.d" "$debian_apt_dir/lists/partial" \
    "$debian_apt_dir/cache/archives/partial" "$debian_src_dir"
  # The same suites as the machine's own sources, for their source packages.
  local key=/usr/share/keyrings/debian-archive-keyring.gpg
  cat > "$debian_apt_dir/sources.list" <<EOF
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$key] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$key] http://deb.debian.org/debian-security bookworm-security main
EOF
  echo "$debian_tag: reading the source package index" >&2
  apt-get "${debian_apt_opts[@]}" update >/dev/null || { echo "$debian_tag: cannot read the source package index" >&2; return 1; }
  local arg p v got candidates pinned list=()
  for arg in "$@"; do
    p="${arg%%=*}"
    pinned=
    if [ "$arg" != "$p" ]; then
      candidates="${arg#*=}"
      pinned=1
    else
      candidates="$(apt-cache "${debian_apt_opts[@]}" showsrc --only-source "$p" | awk '/^Version:/ {print $2}' |
        sort -u | sort_versions)"
    fi
    got=
    for v in $candidates; do
      if (cd "$debian_src_dir" && apt-get "${debian_apt_opts[@]}" source --download-only "$p=$v" >/dev/null 2>&1); then
        got="$v"
        break
      fi
      [ -n "$pinned" ] || echo "$debian_tag: $p $v is listed but cannot be downloaded; trying an older one" >&2
    done
    [ -n "$got" ] || { echo "$debian_tag: cannot download the source of $p${candidates:+ ($candidates)}" >&2; return 1; }
    list+=("$p $got")
  done
  printf '%s\n' "${list[@]}" > "$debian_versions_file.new"
  mv "$debian_versions_file.new" "$debian_versions_file"
}

# Newest first, by Debian's own ordering.
sort_versions() {
  local all=() v i j t
  while read -r v; do all+=("$v"); done
  for ((i = 0; i < ${#all[@]}; i++)); do
    for ((j = i + 1; j < ${#all[@]}; j++)); do
      if dpkg --compare-versions "${all[j]}" gt "${all[i]}"; then
        t="${all[i]}"; all[i]="${all[j]}"; all[j]="$t"
      fi
    done
  done
  [ ${#all[@]} -gt 0 ] && printf '%s\n' "${all[@]}"
  return 0
}

debian_sources_unpack() {
  local p="$1" dir="$2" v
  v="$(awk -v p="$p" '$1 == p {print $2}' "$debian_versions_file")"
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  dpkg-source --no-check -x "$debian_src_dir/${p}_${v#*:}.dsc" "$dir" >/dev/null
}
