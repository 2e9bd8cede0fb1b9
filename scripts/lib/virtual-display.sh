# Sourced by the window benches: starts a virtual display (Xvfb) of its own on a display number
# nobody uses and sets `display` to its name and `xvfb_pid` to its process; `work` must name a
# scratch directory. Exits with a message where Xvfb is missing or will not start.
start_virtual_display() {
  local xvfb
  xvfb=$(command -v Xvfb || true)
  if [ -z "$xvfb" ]; then
    echo "$1: Xvfb is not installed (Debian: xvfb)" >&2
    exit 1
  fi
  display=""
  xvfb_pid=""
  for n in $(seq 150 250); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      "$xvfb" ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
      xvfb_pid=$!
      for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.05
      done
      if [ -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        return
      fi
      kill "$xvfb_pid" 2>/dev/null || true
      xvfb_pid=""
    fi
  done
  echo "$1: no virtual display would start: $(cat "$work/xvfb.log")" >&2
  exit 1
}
