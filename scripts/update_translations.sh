#!/usr/bin/env bash
# scripts/update_translations.sh [TS_FOLDER]
#
# Brings the Qt Linguist files up to date with the sources: lupdate adds the
# texts newly marked for translation (as unfinished) and drops those that
# are gone. Without TS_FOLDER it updates i18n/ itself; open the files in
# Linguist (or an editor) to translate what it added. With TS_FOLDER it
# updates copies there and leaves i18n/ alone (the completeness test).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || { echo "lupdate not found (Debian package qt6-l10n-tools)" >&2; exit 77; }
out=${1:-$repo/i18n}
if [ "$out" != "$repo/i18n" ]; then
  mkdir -p "$out"
  cp "$repo"/i18n/firpair_*.ts "$out"/
fi
cd "$repo"
# Every file of the Qt layer and the programs' Qt parts, tests left out, and
# every layer's message catalogue (*/messages.h: FIR_MESSAGE(id, text) is
# read as QT_TRANSLATE_NOOP(context, source), one context per id).
sources=(qtview/*.cpp qtview/*.h flatdesign/exportaction.cpp shiftersim/exportaction.cpp */program.cpp */messages.h)
"$lupdate" -silent -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=FIR_MESSAGE \
  "${sources[@]}" -ts "$out"/firpair_ja.ts "$out"/firpair_en.ts
