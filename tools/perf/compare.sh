#!/usr/bin/env bash
# Velmora side by side with its yardsticks, in one run on one machine (the figures are ratios):
#   - a still scene in a window (DressUp once it settles), CPU against a bare SDL2 loop that presents one
#     canvas-sized texture at 60 Hz, and both windows' peak memory (on a virtual display when there is none);
#   - start-up (exec to the first frame each reports, and the whole one-frame process) and peak memory of the headless Bench scene against Godot 3's
#     headless runtime on a scene of the same make (a full-screen picture and twelve moving sprites);
#   - the headless frame redrawn where it changed against the frame drawn whole (bench/frame_bench.cpp).
# Usage: tools/perf/compare.sh [BUILD_DIR]   (default build/release). Installs godot3-server and
# xvfb when missing (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bash tools/perf/build_release.sh "$build"
need=()
command -v godot3-server >/dev/null || need+=(godot3-server)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
if [ ${#need[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi
exe=$(realpath "$build/velmora")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

cc -O2 -o "$work/raw_sdl_loop" tools/perf/raw_sdl_loop.c $(pkg-config --cflags --libs sdl2)

# CPU cores a program uses over SECONDS once it has settled, and its peak memory: cpu_of SECONDS CMD...
cat > "$work/cpu_of.sh" <<'SH'
#!/usr/bin/env bash
secs=$1; shift
"$@" >/dev/null 2>&1 & pid=$!
sleep 4
read -ra a < "/proc/$pid/stat"; t1=$(( a[13] + a[14] ))
sleep "$secs"
read -ra a < "/proc/$pid/stat"; t2=$(( a[13] + a[14] ))
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
awk -v t=$(( t2 - t1 )) -v hz="$(getconf CLK_TCK)" -v s="$secs" -v kb="$peak" \
  'BEGIN { printf "%.3f cores, peak %.1f MiB\n", t / hz / s, kb / 1024 }'
SH
chmod +x "$work/cpu_of.sh"

echo "== a still scene in a window (1280 x 1024 virtual display, window 518 x 921)"
export HOME="$work/home"; mkdir -p "$HOME"
game=$(xvfb-run -a -s '-screen 0 1280x1024x24' "$work/cpu_of.sh" 10 "$exe" --scene DressUp --data-dir "$work/win" --offline)
raw=$(xvfb-run -a -s '-screen 0 1280x1024x24' "$work/cpu_of.sh" 10 "$work/raw_sdl_loop" 30 518 921)
echo "Velmora DressUp:  $game"
echo "bare SDL2 loop:   $raw"
awk -v g="$game" -v r="$raw" 'BEGIN { split(g, a, " "); split(r, b, " ");
  printf "ratio: CPU %.2fx (goal at most 0.1x), peak memory %.2fx (goal at most 1.3x)\n", a[1] / b[1], a[4] / b[4] }'

echo "== start-up and memory, headless Bench against Godot 3"
# A Godot project of the same make as Bench: the scene's backdrop and twelve sprites that move each frame.
proj="$work/godot"; mkdir -p "$proj"
printf 'frames 1\nscreenshot %s/bg.png\n' "$proj" | "$exe" --headless --scene Bench --data-dir "$work/g" --offline --log "$work/g.log"
cat > "$proj/project.godot" <<'GD'
config_version=4
[application]
run/main_scene="res://main.tscn"
[display]
window/size/width=1080
window/size/height=1920
GD
cat > "$proj/main.gd" <<'GD'
extends Node2D
var frames = 0
func _ready():
	var tex = load("res://bg.png")
	var bg = Sprite.new(); bg.texture = tex; bg.centered = false; add_child(bg)
	for i in range(12):
		var s = Sprite.new(); s.texture = tex; s.scale = Vector2(64.0 / 1080, 64.0 / 1920)
		s.position = Vector2(100 + i * 70, 300 + i * 90); add_child(s)
func _process(delta):
	frames += 1
	for i in range(1, get_child_count()):
		get_child(i).position += Vector2(60, 40) * delta
	if frames == 1:
		print("first frame")
	if frames >= int(OS.get_environment("FRAMES")):
		get_tree().quit()
GD
cat > "$proj/main.tscn" <<'GD'
[gd_scene load_steps=2 format=2]
[ext_resource path="res://main.gd" type="Script" id=1]
[node name="Main" type="Node2D"]
script = ExtResource( 1 )
GD
# Godot imports the picture on its first run.
FRAMES=2 godot3-server --path "$proj" >/dev/null 2>&1 || true
printf 'frames 1\nscene\n' > "$work/one.txt"
python3 - "$exe" "$work" "$proj" <<'PY'
import os, statistics, subprocess, sys, time
exe, work, proj = sys.argv[1:4]
def timed(cmd, marker, env=None):
    """Median of 20 runs (after one to warm the caches) of two times from exec: to the first line of
    output that `marker` accepts, and to the process's exit. Both programs are timed to the same events:
    the first frame each reports, and the whole process (Godot prints its version banner before it loads
    the project, so its first line of output is no frame)."""
    to_mark, to_exit = [], []
    for i in range(21):
        t = time.perf_counter()
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        seen = None
        for line in p.stdout:
            if seen is None and marker(line.strip()):
                seen = (time.perf_counter() - t) * 1000
        p.wait()
        to_exit.append((time.perf_counter() - t) * 1000)
        if seen is None:
            sys.exit(f"{cmd[0]} never reported its first frame")
        to_mark.append(seen)
    return statistics.median(to_mark[1:]), statistics.median(to_exit[1:])
def velmora(*extra):
    # The driver prints the scene line after the script's one frame has run (and drawn, when asked to).
    return timed([exe, "--headless", "--scene", "Bench", "--script", f"{work}/one.txt", "--data-dir",
                  f"{work}/s", "--offline", "--log", f"{work}/s.log", *extra], lambda l: l.startswith("{"))
env = dict(os.environ, FRAMES="1")
g_frame, g_exit = timed(["godot3-server", "--path", proj], lambda l: l == "first frame", env)
for label, extra in (("", ()), (", drawn", ("--draw-every-frame",))):
    v_frame, v_exit = velmora(*extra)
    print(f"start-up to the first frame{label}: Velmora {v_frame:.1f} ms, Godot 3 {g_frame:.1f} ms, "
          f"ratio {v_frame / g_frame:.2f}")
    print(f"whole process, one frame{label}: Velmora {v_exit:.1f} ms, Godot 3 {g_exit:.1f} ms, "
          f"ratio {v_exit / g_exit:.2f}" + (" (goal at most 0.15)" if label else ""))
# The shared libraries mapped at the first frame: the script comes through a pipe, so the game waits for more.
p = subprocess.Popen([exe, "--headless", "--scene", "Bench", "--data-dir", f"{work}/l", "--offline", "--log",
                      f"{work}/l.log"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
p.stdin.write(b"frames 1\nscene\n"); p.stdin.flush(); p.stdout.readline()
libs = {l.split()[5] for l in open(f"/proc/{p.pid}/maps") if len(l.split()) > 5 and ".so" in l.split()[5]}
p.stdin.close(); p.wait()
print(f"shared libraries mapped at the first frame: {len(libs)} "
      f"(SDL2 from {', '.join(sorted(os.path.dirname(l) for l in libs if '/libSDL2-2.0.so' in l))})")
PY
printf 'frames 180\n' > "$work/run.txt"
vk=$(/usr/bin/time -f %M "$exe" --headless --draw-every-frame --scene Bench --script "$work/run.txt" --data-dir "$work/m" --offline --log "$work/m.log" 2>&1 >/dev/null | tail -1)
gk=$(FRAMES=180 /usr/bin/time -f %M godot3-server --path "$proj" 2>&1 >/dev/null | tail -1)
awk -v v="$vk" -v g="$gk" 'BEGIN { printf "peak memory, 180 frames: Velmora %.1f MiB, Godot 3 %.1f MiB, ratio %.2f\n", v/1024, g/1024, v/g }'

echo "== headless frames redrawn where they changed, against drawn whole (median of 5)"
"$build/velmora_bench" --benchmark_filter='BM_Frame/(DressUp|Contest|Main)' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep median

echo "== 120 moving sprites drawn whole, against SDL2's software renderer drawing the same (median of 5)"
"$build/velmora_bench" --benchmark_filter='BM_(MovingSprites/120/spread/whole|RawSdlMovingSprites/120)$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | grep median | tee "$work/moving.txt"
awk '/^BM_MovingSprites/ { v = $2 } /^BM_RawSdl/ { r = $2 } END { printf "ratio %.2fx (goal at most 1.15x)\n", v / r }' "$work/moving.txt"
