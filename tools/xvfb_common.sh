# Sourced by the tests that play the game under a virtual X server: checks the tools
# (exit 77, skipped, when one is missing), makes the work folder $work that goes at the
# end with the server and the game ($gpid, once started), and starts a server of our
# own on a free display, exported as DISPLAY.
#
#   game=PATH/TO/soakbill; source tools/xvfb_common.sh
[[ -x "${game:-}" ]] || { echo "usage: $0 PATH/TO/soakbill" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/soakbill_xvfb.XXXXXX)
xpid="" gpid=""
cleanup() {
  [[ -n "$gpid" ]] && kill "$gpid" 2>/dev/null
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A free display of our own: Xvfb writes the number it took.
exec {fd}> "$work/display"
Xvfb -displayfd "$fd" -screen 0 800x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "skipped: Xvfb did not start"; cat "$work/xvfb.log"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
