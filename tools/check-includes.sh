#!/usr/bin/env bash
# Rejects an include that points the wrong way: game > packages > backend/client > engine, with the server apart, and
# the system calls that both make alike beneath them.
set -euo pipefail
cd "$(dirname "$0")/../src"
status=0

# forbid FOLDER PATTERN: no file in the folder includes a path that starts with the pattern.
forbid() {
    [[ -d $1 ]] || return 0
    if grep -rnE "^\s*#\s*include\s*[\"<]($2)" "$1"; then
        echo "src/$1 must not include the above." >&2
        status=1
    fi
}

forbid . '\.\./|drive/|bench/|support/'
forbid system 'engine/|backend/|packages/|game/|app/'
forbid engine 'backend/|packages/|game/|app/'
forbid backend/server 'engine/|backend/client/|packages/|game/|app/'
forbid backend/client 'backend/server/|packages/|game/|app/'
forbid packages 'backend/server/|game/|app/'
forbid game 'backend/server/|app/'
exit $status
