#!/usr/bin/env python3
"""The release notes of CHANGELOG.md in the two forms a Debian system reads.

    releases.py debian CHANGELOG.md PACKAGE "NAME <EMAIL>"   the Debian changelog
    releases.py metainfo CHANGELOG.md                        AppStream <releases>

CHANGELOG.md holds one section a release, "## VERSION (YYYY-MM-DD)", with one
bullet ("- ") a change, continued on lines indented by two blanks. The
"Unreleased" section is no release and is left out of both. Markdown code
quotes (`) are dropped; everything else is kept as written.
"""
import datetime
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\S+) \((\d{4}-\d{2}-\d{2})\)$")


def releases(path):
    """[(version, date, [change, ...]), ...], newest first."""
    found = []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("## "):
                m = HEADING.match(line)
                if m:
                    try:
                        date = datetime.date.fromisoformat(m.group(2))
                    except ValueError as e:
                        sys.exit(f"{path}:{number}: {e}")
                    current = (m.group(1), date, [])
                    found.append(current)
                elif line.strip() == "## Unreleased":
                    current = None
                else:
                    sys.exit(f"{path}:{number}: a release heading is '## VERSION (YYYY-MM-DD)', not '{line}'")
            elif current is None:
                continue
            elif line.startswith("- "):
                current[2].append(line[2:].strip())
            elif line.startswith("  ") and current[2]:
                current[2][-1] += " " + line.strip()
            elif line.strip():
                sys.exit(f"{path}:{number}: a change is a bullet '- ...', not '{line}'")
    for version, _, changes in found:
        if not changes:
            sys.exit(f"{path}: release {version} lists no change")
    return found


def plain(text):
    return text.replace("`", "")


def debian(path, package, maintainer):
    out = []
    for version, date, changes in releases(path):
        out.append(f"{package} ({version}) unstable; urgency=medium\n\n")
        for change in changes:
            out.append(textwrap.fill(plain(change), width=78, initial_indent="  * ",
                                     subsequent_indent="    ", break_on_hyphens=False,
                                     break_long_words=False) + "\n")
        # Noon UTC: the notes give the day, not the hour.
        stamp = datetime.datetime(date.year, date.month, date.day, 12, tzinfo=datetime.timezone.utc)
        out.append(f"\n -- {maintainer}  {stamp.strftime('%a, %d %b %Y %H:%M:%S %z')}\n\n")
    return "".join(out).rstrip("\n") + "\n"


def metainfo(path):
    out = ["<releases>\n"]
    for version, date, changes in releases(path):
        out.append(f'    <release version="{version}" date="{date.isoformat()}">\n')
        out.append("      <description>\n        <ul>\n")
        for change in changes:
            out.append(f"          <li>{escape(plain(change))}</li>\n")
        out.append("        </ul>\n      </description>\n    </release>\n")
    out.append("  </releases>")
    return "".join(out)


if __name__ == "__main__":
    # The day and month names of the Debian stamp are English whatever the locale.
    import locale
    locale.setlocale(locale.LC_TIME, "C")
    if len(sys.argv) == 5 and sys.argv[1] == "debian":
        sys.stdout.write(debian(sys.argv[2], sys.argv[3], sys.argv[4]))
    elif len(sys.argv) == 3 and sys.argv[1] == "metainfo":
        sys.stdout.write(metainfo(sys.argv[2]))
    else:
        sys.exit(__doc__)
