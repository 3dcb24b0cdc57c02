#!/usr/bin/env python3
"""message_tables.py JA_TS EN_TS OUT_CPP

Writes the C++ tables of the message catalogue from Qt Linguist's files:
every context whose name holds a dot is a message id (see
common/message.h); each finished translation becomes one row of the
language's table. Unfinished, obsolete and vanished translations are left
out, so that an id without its translation is missing from the table and
the catalogue test names it.
"""
import sys
import xml.etree.ElementTree as ET


def rows(path):
    out = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        if "." not in name:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            out.append((name, message.findtext("source") or "", translation.text or ""))
    return sorted(out)


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + escaped + '"'


def table(name, entries):
    lines = [f"const CatalogueEntry {name}[] = {{"]
    for id_, source, translation in entries:
        lines.append(f"    {{{literal(id_)}, {literal(source)}, {literal(translation)}}},")
    if not entries:
        lines.append('    {"", "", ""},')
    lines.append("};")
    return "\n".join(lines), len(entries)


def main():
    ja_ts, en_ts, out_cpp = sys.argv[1:4]
    ja, ja_n = table("kJapanese", rows(ja_ts))
    en, en_n = table("kEnglish", rows(en_ts))
    text = f"""// Made by scripts/message_tables.py from i18n/*.ts: do not edit.
#include "common/message_internal.h"

namespace common::internal {{
namespace {{

{ja}

{en}

}}  // namespace

std::span<const CatalogueEntry> CatalogueTable(Language language) {{
  if (language == Language::English) return std::span<const CatalogueEntry>(kEnglish, {en_n});
  return std::span<const CatalogueEntry>(kJapanese, {ja_n});
}}

}}  // namespace common::internal
"""
    try:
        with open(out_cpp, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out_cpp, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
