#!/usr/bin/env bash
# Measures Velmora against its performance budgets (release build, headless, 1080 x 1920):
#   start-up to the first drawn frame < 40 ms     (whole process, median of 20 runs)
#   peak memory < 80 MB                           (/usr/bin/time, every scene and a run from the intro)
#   steady frame of the busiest scene < 5 ms      (bench/frame_bench.cpp, median of 5 repetitions)
#   scene load < 100 ms of main-thread time       (the same benchmark: CPU time of the main thread)
#   windowed run keeps 60 fps with vsync          (on a virtual display when there is no real one)
#   no frame over 20 ms while a shot is saved     (the camera of BoySelection, in the same window; headless
#                                                  in BM_FramesWhileAShotIsSaved)
#
# Usage: tools/perf/measure.sh [BUILD_DIR]   (default build/release; configured and built when missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bash tools/perf/build_release.sh "$build"
exe=$build/velmora
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== start-up to the first drawn frame (whole process, 20 runs)"
# The driver prints the scene line once the first frame is drawn: the time to that line is the start-up.
printf 'frames 1\nscene\n' > "$work/one.txt"
python3 - "$exe" "$work" <<'PY'
import statistics, subprocess, sys, time
exe, work = sys.argv[1], sys.argv[2]
first, whole = [], []
for i in range(21):
    t = time.perf_counter()
    p = subprocess.Popen([exe, "--headless", "--draw-every-frame", "--script", f"{work}/one.txt", "--data-dir", f"{work}/start", "--offline",
                          "--log", f"{work}/start.log"], stdout=subprocess.PIPE)
    p.stdout.readline()
    first.append((time.perf_counter() - t) * 1000)
    p.wait()
    whole.append((time.perf_counter() - t) * 1000)
first, whole = first[1:], whole[1:]  # the first run warms the file cache
print(f"first frame: median {statistics.median(first):.1f} ms, best {min(first):.1f} ms; "
      f"whole run with quitting: median {statistics.median(whole):.1f} ms")
PY
python3 - "$exe" "$work" <<'PY'
import statistics, subprocess, sys, time
exe, work = sys.argv[1], sys.argv[2]
runs = []
for i in range(11):
    t = time.perf_counter()
    subprocess.run([exe, "--help"], check=True, stdout=subprocess.DEVNULL)
    runs.append((time.perf_counter() - t) * 1000)
print(f"of which loading the program and its libraries (--help): median {statistics.median(runs[1:]):.1f} ms")
PY

echo "== peak memory (maximum resident set)"
printf 'wait 3\nscreenshot %s/shot.png\n' "$work" > "$work/scene.txt"
for scene in Intro Splash Main GirlSelection DressUp BoySelection Contest LoadingTransition Bench; do
  [ -f "content/scenes/$scene.json" ] || continue
  kb=$(/usr/bin/time -f %M "$exe" --headless --draw-every-frame --scene "$scene" --script "$work/scene.txt" --data-dir "$work/mem" \
        --offline --log "$work/mem.log" 2>&1 >/dev/null | tail -1)
  printf '%-18s %6.1f MB\n' "$scene" "$(awk "BEGIN{print $kb/1024}")"
done
printf 'wait 20\nscreenshot %s/shot.png\n' "$work" > "$work/run.txt"
kb=$(/usr/bin/time -f %M "$exe" --headless --draw-every-frame --script "$work/run.txt" --data-dir "$work/mem2" --offline \
      --log "$work/mem.log" 2>&1 >/dev/null | tail -1)
printf '%-18s %6.1f MB\n' "from the intro" "$(awk "BEGIN{print $kb/1024}")"

echo "== frames and scene loads through the off-screen renderer"
"$build/velmora_bench" --benchmark_filter='BM_Frame|BM_SceneLoad|BM_StartUp|BM_WindowCaptureResize' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median|BM_StartUp.*median' || true

echo "== windowed pace (vsync; a virtual display when none is set)"
printf 'frames 60\nrealtime\nframes 600\nstats\nclose\nframes 600\n' > "$work/window.txt"
mkdir -p "$work/home"
run=(env HOME="$work/home" SDL_AUDIODRIVER=dummy VELMORA_WINDOW_TEST_SCRIPT="$work/window.txt" "$exe" --scene DressUp
     --data-dir "$work/win" --offline --log "$work/win.log")
if [ -n "${DISPLAY:-}" ]; then
  "${run[@]}" 2>/dev/null | grep fps || true
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1280x1024x24' "${run[@]}" 2>/dev/null | grep fps || true
else
  echo "no display and no xvfb-run: skipped"
fi

echo "== a shot while the window runs (BoySelection: no frame over 20 ms while a shot is saved)"
# Three shots, each measured over the 45 frames from its start (the frame is read after 0.2 s, then the
# picture is encoded and written off the main thread and the buttons come back); between them the
# message and the dialog are closed. Then the same number of frames with nothing happening, for
# comparison. The pictures go to a scratch home's Pictures folder.
{
  printf 'frames 90\n'
  for i in 1 2 3; do
    printf 'realtime\ncall Canvas/Camera TakeScreenShotAndSave TakeShot\nframes 45\nstats\n'
    printf 'call Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk Button Click\n'
    printf 'call Canvas/PopUps/PopUpDialogSavePicture/AnimationHolder/Body/ButtonClose Button Click\nframes 90\n'
  done
  printf 'realtime\nframes 45\nstats\nclose\nframes 600\n'
} > "$work/shots.txt"
shots=(env HOME="$work/home" SDL_AUDIODRIVER=dummy VELMORA_WINDOW_TEST_SCRIPT="$work/shots.txt" "$exe"
       --scene BoySelection --data-dir "$work/shots" --offline --log "$work/shots.log")
if [ -n "${DISPLAY:-}" ]; then
  "${shots[@]}" 2>/dev/null > "$work/shots.out" || true
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s '-screen 0 1280x1024x24' "${shots[@]}" 2>/dev/null > "$work/shots.out" || true
else
  echo "no display and no xvfb-run: skipped"
fi
python3 - "$work/shots.out" "$work/home/Pictures" <<'PY'
import json, os, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith('{"frames"')] if os.path.exists(sys.argv[1]) else []
if len(lines) == 4:
    for i, l in enumerate(lines[:3]):
        print(f"shot {i + 1}: longest frame {l['maxMs']:.1f} ms (update and drawing {l['maxStepMs']:.1f} ms), "
              f"median {l['p50Ms']:.1f} ms")
    l = lines[3]
    print(f"nothing happening: longest frame {l['maxMs']:.1f} ms (update and drawing {l['maxStepMs']:.1f} ms), "
          f"median {l['p50Ms']:.1f} ms")
    pictures = sorted(f for f in os.listdir(sys.argv[2]) if f.endswith(".png")) if os.path.isdir(sys.argv[2]) else []
    print(f"pictures saved in the pictures folder: {len(pictures)}")
PY
