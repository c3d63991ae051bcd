#!/usr/bin/env bash
# Runs the built programs as a user would, and checks what they say and how they end. Takes the folder they are in.
set -u
bin=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch ALSOFT_DRIVERS=null
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
failed=0

# ends STATUS PATTERN COMMAND...: the command exits with that status, and all it prints matches the pattern.
ends() {
    local status=$1 pattern=$2 output actual
    shift 2
    output=$("$@" 2>&1)
    actual=$?
    [[ $actual == "$status" && $output =~ $pattern ]] && return
    printf '%s\nexpected status %s and /%s/, got %s and:\n%s\n' "$*" "$status" "$pattern" "$actual" "$output"
    failed=1
}
line=$'[^\n]*'

ends 0 '--fullscreen' "$bin/vormagant" --help
ends 0 '^Vormagant [0-9.]+$' "$bin/vormagant" --version
ends 2 "^$line--nonsense$line\$" "$bin/vormagant" --nonsense
ends 2 "^--size takes$line\$" "$bin/vormagant" --size 540
ends 1 "^There is no display$line\$" "$bin/vormagant"

ends 0 "--wrong-codes-for-address-daily N/TIME=20/1d$line" "$bin/vormagant-backend" --help
ends 105 '^--events-from-client: takes COUNT/TIME' "$bin/vormagant-backend" --events-from-client 5
ends 105 '^--events-from-client: takes COUNT/TIME' "$bin/vormagant-backend" --events-from-client 5/0m
# Refused at start, before they listen; on a server that took them, the time-out ends the wait.
refused=(timeout 10 "$bin/vormagant-backend" --data-dir "$scratch/refused" --port 0)
ends 1 "--host names no address$line\$" "${refused[@]}" --host ""
ends 1 "with no path$line\$" "${refused[@]}" --public-url https://play.example.com/game
# A link to no file in the database's place names a database that is elsewhere: it is refused, and not followed.
mkdir "$scratch/linked" "$scratch/elsewhere"
ln -s "$scratch/elsewhere/backend.db" "$scratch/linked/backend.db"
ends 1 "linked/backend\.db is a link to $line/elsewhere/backend\.db, where there is no file" \
    timeout 10 "$bin/vormagant-backend" --data-dir "$scratch/linked" --port 0
[[ ! -e $scratch/elsewhere/backend.db ]] || { echo "vormagant-backend made the database at the link's end" && failed=1; }

ends 1 '^The script .* cannot be read' "$bin/vormagant-drive" "$scratch/missing"
ends 1 'stdin:3: the expectation failed' "$bin/vormagant-drive" - <<<$'expect 1 < 2\n\nexpect 2 < 1'
ends 0 '^$' "$bin/vormagant-drive" --data-dir "$scratch/kept" - <<<'set pref:coins 12'
ends 0 '^12$' "$bin/vormagant-drive" --data-dir "$scratch/kept" - <<<'print pref:coins'

# The game proper: a second start hands over to the first, which ends in good order when asked to. It gets a data
# folder of its own, since the start without a display above leaves a pipe behind. Until exec, the background job is a
# copy of this shell, which catches SIGTERM for its EXIT trap: so the game is ready once it is the game's own program,
# its pipe exists and it catches SIGTERM.
export XDG_DATA_HOME=$scratch/running
mkdir "$XDG_DATA_HOME"
SDL_VIDEODRIVER=offscreen "$bin/vormagant" --size 90x160 &
game=$!
program=$(readlink -f "$bin/vormagant")
is_game() { [[ $(readlink /proc/$game/exe 2>/dev/null) == "$program" ]]; }
catches_sigterm() { ((0x$(awk '/^SigCgt/ { print $2 }' /proc/$game/status 2>/dev/null || echo 0) & 0x4000)); }
while [[ -d /proc/$game ]] && ! { is_game && [[ -p $XDG_DATA_HOME/vormagant/links.pipe ]] && catches_sigterm; }; do
    sleep 0.1
done
ends 0 'already running' "$bin/vormagant" 'vormagant://hello'
kill -TERM $game
wait $game || { echo "the game ended with status $?" && failed=1; }
exit $failed
