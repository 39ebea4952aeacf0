#!/usr/bin/env bash
# A private CUPS scheduler for the print tests, in a directory of its own on a
# free loopback port, with one raw queue (also the default destination) that
# writes its jobs to a file.
#   cups-scheduler.sh start DIR QUEUE   starts it; prints the port. Each job's
#                                       data stays in DIR/spool as a d* file.
#   cups-scheduler.sh stop DIR          stops it (the pid is in DIR/cupsd.pid)
# Clients reach it with CUPS_SERVER=127.0.0.1:PORT. The scheduler refuses to
# run jobs as root, so it runs them as lp, and its files are readable by lp.
set -uo pipefail
what=$1 dir=$2

stop() {
    [ -f "$dir/cupsd.pid" ] || return 0
    local pid
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/cupsd.pid"
}

if [ "$what" = stop ]; then
    stop
    exit 0
fi

queue=$3
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat; do
    [ -x "$tool" ] || { echo "missing $tool (Debian: cups-daemon, cups-client)" >&2; exit 77; }
done
mkdir -p "$dir"/{spool,cache,state,log,root,out} || exit 1
chmod 755 "$dir" "$dir"/*
chown lp:lp "$dir/out" "$dir/spool" 2>/dev/null || true

free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])' \
        2>/dev/null || shuf -i 20000-60000 -n 1
}

write_config() {
    cat >"$dir/root/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing Off
DefaultAuthType None
WebInterface No
LogLevel warn
PreserveJobFiles Yes
MaxJobs 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$dir/root/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/spool
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
CONF
    chmod 644 "$dir"/root/*.conf
    : >"$dir/printcap"
}

# One try on a fresh port; false when the scheduler does not come up or does
# not take the queue (another test may have taken the port in between).
try_start() {
    port=$(free_port)
    write_config
    /usr/sbin/cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    export CUPS_SERVER=127.0.0.1:$port
    local up=no
    for _ in $(seq 200); do
        if lpstat -r >/dev/null 2>&1; then
            up=yes
            break
        fi
        kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
        sleep 0.05
    done
    [ $up = yes ] || return 1
    : >"$dir/out/$queue"
    chown lp:lp "$dir/out/$queue" 2>/dev/null || true
    lpadmin -p "$queue" -E -v "file://$dir/out/$queue" -m raw 2>>"$dir/log/cupsd.out" &&
        lpadmin -d "$queue" 2>>"$dir/log/cupsd.out"
}

for _ in 1 2 3; do
    if try_start; then
        echo "$port"
        exit 0
    fi
    stop
done
echo "the scheduler did not start:" >&2
cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
exit 1
