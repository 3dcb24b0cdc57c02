#!/usr/bin/env bash
# translations_complete.sh REPO OUT: runs lupdate over the sources into copies
# of i18n/*.ts in OUT and fails when any text is left without a translation
# (newly marked texts come in unfinished) or the copies differ from i18n/
# (texts added or gone: run scripts/update_translations.sh and translate).
set -euo pipefail
repo=$1
out=$2
rm -rf "$out"
"$repo/scripts/update_translations.sh" "$out" 2>/dev/null || exit $?
status=0
for ts in "$out"/firpair_*.ts; do
  name=$(basename "$ts")
  unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
  if [ "$unfinished" -ne 0 ]; then
    echo "$name: $unfinished texts without a translation:"
    grep -B3 'type="unfinished"' "$ts" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
  if ! diff -q "$ts" "$repo/i18n/$name" >/dev/null; then
    echo "$name: i18n/$name is not up to date with the sources:"
    diff "$repo/i18n/$name" "$ts" | head -20
    status=1
  fi
done
[ $status -eq 0 ] && echo "every marked text has its translation in both languages"
exit $status
