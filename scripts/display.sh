# Sourced by run.sh and run-java.sh: whether there is a display to open a window on.
# has_display: Wayland's, or an X server that answers. display_problem: one line saying
# why not.
has_display() {
  [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  [ -n "${DISPLAY:-}" ] || return 1
  command -v xdpyinfo >/dev/null 2>&1 || return 0  # cannot ask: try the window
  timeout 5 xdpyinfo >/dev/null 2>&1
}
display_problem() {
  if [ -n "${DISPLAY:-}" ]; then echo "The display $DISPLAY does not answer"; else echo "No display"; fi
}
