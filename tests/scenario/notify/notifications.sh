#!/usr/bin/env bash
# notifications.sh PEMI STUB OUTDIR
# Desktop notifications: on a private session bus with a stand-in server
# (STUB) that records the calls, a reminder while her window is minimised
# sends one notification, closed when it is answered, and one while she is
# on show sends none; then, without any bus, the notice is skipped.
set -u
pemi=$1 stub=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail=0
bus="$out/bus.socket"
dbus-daemon --session --address="unix:path=$bus" --fork --print-pid >"$out/bus.pid" || { echo "no dbus-daemon"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
"$stub" "$out/stub.log" &
stub_pid=$!
for _ in $(seq 50); do grep -q ready "$out/stub.log" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$out/stub.log" || { echo "the stand-in server did not start"; fail=1; }
"$here/../run_scenario.sh" "$pemi" "$here/notifications.pemi" "$out/minimised" || fail=1
notifies=$(grep -c '^Notify ' "$out/stub.log")
[ "$notifies" -eq 1 ] || { echo "the server got $notifies notifications, not 1"; fail=1; }
grep -q '^Notify 1 | Pemi | com.corvane.Pemi | 蓓米 | .*\\n喝水 | default,Open$' "$out/stub.log" ||
  { echo "the notification lacks its summary, body, icon or action"; fail=1; }
grep -q '^CloseNotification 1$' "$out/stub.log" || { echo "the notification was not closed"; fail=1; }
kill "$stub_pid" 2>/dev/null
kill "$(cat "$out/bus.pid")" 2>/dev/null
# No bus at all.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$out/no-bus.socket"
"$here/../run_scenario.sh" "$pemi" "$here/nobus.pemi" "$out/nobus" || fail=1
[ "$fail" -ne 0 ] && { echo "--- server log"; cat "$out/stub.log"; }
exit $fail
