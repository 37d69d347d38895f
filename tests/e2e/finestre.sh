# What the real-window scripts share: failing with a reason, and finding a window.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The first visible window with this title, waited for up to 20 s. A window that another
# client destroys while xdotool walks the tree makes xdotool fail with BadWindow: ask again.
trova() {
  local w
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
