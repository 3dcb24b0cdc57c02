"""The Debian changelog and the metainfo's releases say what CHANGELOG.md says.

The generated files are read back by their own readers (dpkg-parsechangelog,
an XML parser), not by the generator, and compared release by release and
change by change with the Markdown, read here on its own terms.
"""
import os
import re
import subprocess
import xml.etree.ElementTree as ET

import pytest

CHANGELOG = os.environ["FIR_CHANGELOG"]
DEBIAN = os.environ["FIR_DEBIAN_CHANGELOG"]
METAINFO = os.environ["FIR_METAINFO"]
VERSION = os.environ["FIR_VERSION"]


def words(text):
    return " ".join(text.replace("`", "").split())


def markdown_releases():
    """{version: (date, [change])} of the released sections, and their order."""
    releases, order, current = {}, [], None
    for line in open(CHANGELOG, encoding="utf-8"):
        heading = re.match(r"^## (.*)$", line)
        if heading:
            m = re.fullmatch(r"(\S+) \((\S+)\)", heading.group(1).strip())
            current = None
            if m:
                current = m.group(1)
                order.append(current)
                releases[current] = (m.group(2), [])
        elif current and line.startswith("- "):
            releases[current][1].append(line[2:])
        elif current and line.startswith("  ") and releases[current][1]:
            releases[current][1][-1] += line
    return order, {v: (d, [words(c) for c in cs]) for v, (d, cs) in releases.items()}


def debian_entries():
    out = subprocess.run(["dpkg-parsechangelog", "-l", DEBIAN, "--all", "--format", "rfc822"],
                         check=True, capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"}).stdout
    entries = []
    for block in out.strip().split("\n\n"):
        fields, key = {}, None
        for line in block.split("\n"):
            if line.startswith(" "):
                fields[key] += "\n" + line[1:]
            else:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        date = subprocess.run(["date", "-u", "-d", fields["Date"], "+%F"], check=True,
                              capture_output=True, text=True).stdout.strip()
        changes = []
        for line in fields["Changes"].split("\n")[1:]:
            if line.startswith("  * "):
                changes.append(line[4:])
            elif line.startswith("    ") and changes:
                changes[-1] += " " + line
        entries.append((fields["Source"], fields["Version"], fields["Distribution"], date,
                        [words(c) for c in changes]))
    return entries


def test_newest_release_is_the_project_version():
    order, releases = markdown_releases()
    assert order, "CHANGELOG.md lists no release"
    assert order[0] == VERSION
    assert "1.0.0" in releases


def test_debian_changelog_has_one_entry_per_release():
    order, releases = markdown_releases()
    entries = debian_entries()
    assert [e[1] for e in entries] == order
    for source, version, distribution, date, changes in entries:
        assert (source, distribution) == ("fir-pair-tools", "unstable"), version
        assert date == releases[version][0], version
        assert changes == releases[version][1], version


def test_metainfo_releases_have_the_notes():
    order, releases = markdown_releases()
    root = ET.parse(METAINFO).getroot()
    found = root.findall("./releases/release")
    assert [r.get("version") for r in found] == order
    for r in found:
        version = r.get("version")
        assert r.get("date") == releases[version][0], version
        assert [words("".join(li.itertext())) for li in r.findall("./description/ul/li")] == releases[version][1], version


def test_metainfo_names_the_homepage_and_shots_that_exist():
    root = ET.parse(METAINFO).getroot()
    homepage = root.find("./url[@type='homepage']")
    assert homepage is not None and homepage.text.startswith("https://")
    shots = root.findall("./screenshots/screenshot")
    assert [s.get("type") for s in shots].count("default") == 1
    docs = os.path.join(os.path.dirname(CHANGELOG), "docs")
    for s in shots:
        url = s.find("image").text
        assert url.startswith("https://") and s.find("caption").text, url
        assert os.path.isfile(os.path.join(docs, url.rsplit("/", 1)[1])), url


@pytest.mark.parametrize("name,notes,said", [
    ("heading without a date", "## 1.2.0\n\n- a change\n", "CHANGELOG.md:3: a release heading"),
    ("date that is no date", "## 1.2.0 (2026-13-01)\n\n- a change\n", "CHANGELOG.md:3: month must be in 1..12"),
    ("release without a change", "## 1.2.0 (2026-12-25)\n\n", "release 1.2.0 lists no change"),
    ("text that is no bullet", "## 1.2.0 (2026-12-25)\n\nchanged things\n", "CHANGELOG.md:5: a change is a bullet"),
])
def test_generator_refuses_notes_it_cannot_place(tmp_path, name, notes, said):
    md = tmp_path / "CHANGELOG.md"
    md.write_text("# Changes\n\n" + notes + "\n## 1.1.0 (2026-12-24)\n\n- a change\n", encoding="utf-8")
    script = os.path.join(os.path.dirname(__file__), "..", "releases.py")
    for form in (["debian", str(md), "p", "M <m@example.org>"], ["metainfo", str(md)]):
        r = subprocess.run(["python3", script, *form], capture_output=True, text=True)
        assert r.returncode != 0 and said in r.stderr, (name, form[0], r.stderr)
