#!/usr/bin/env python3
"""Reads many random births the way a new user would and measures how the
reading reads: which matching texts the page keeps, whether both main stars
of a two-star palace are spoken of, which texts name a palace, and which
texts are shown together (to be read for contradictions).

It drives the built programs only: `kelmora --setup` writes the installer's
settings into a temporary store, `kelmora-cli reading --json --batch` gives
the texts each section shows, `kelmora-cli rules --match` the rules that
apply to the palace each section examines, `kelmora-cli rules` the table.
The texts are read from resources/texts/*.rc to map a shown text to its id.

    python3 chart/tools/sweep_readings.py --births 3000 --seed 20261212
    python3 chart/tools/sweep_readings.py --pairs 60       # the commonest pairs
    python3 chart/tools/sweep_readings.py --lint-only      # the texts' own rules, and
                                                           # the row comments above them

Run it from the repository root after building kelmora, kelmora-cli and
kelmora_resources. It exits 1 when a text breaks its own rules or names a
palace.
"""

import argparse
import collections
import concurrent.futures
import itertools
import json
import os
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

MAIN_STARS = ["紫微", "天机", "太阳", "武曲", "天同", "廉贞", "天府", "太阴",
              "贪狼", "巨门", "天相", "天梁", "七杀", "破军"]
SECTIONS = ["character", "love", "career", "luck_this", "luck_next"]
RANGES = {"character": (1, 271), "love": (271, 398), "career": (398, 469),
          "luck_this": (469, 509), "luck_next": (469, 509)}

# Words that put a text in one palace. A character text may be read from 命宫
# or 迁移, a love text from 夫妻 or 命宫, a career text from 财帛 or 官禄, a
# luck text from the palace of the year: no text can know which, so none
# names one. "同宫" (in the same palace, whichever it is) names none. The test
# of the built texts (tests/resources/test_texts.cpp) guards the same rule.
PALACE_WORDS = re.compile(
    "命宫|身宫|坐命|守命|入命|临命|命局|兄弟宫|夫妻宫|子女宫|财帛|疾厄|"
    "迁移|奴仆|交友宫|官禄|田宅|福德|父母宫|姻缘之位|姻缘宫|婚姻宫|事业宫|事业之宫|财宫|"
    "本宫|此宫|该宫|宫位|宫中|入宫|落宫|守此|坐此|居此")

RC_LINE = re.compile(r'^\s*(\d+)\s+"(.*)"\s*$')
RC_COMMENT = re.compile(r"^\s*//\s*(.*?)\s*$")
TABLE_ROW = re.compile(r'^\s*\{(\d+), "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)", '
                       r'"([^"]*)", "([^"]*)", "([^"]*)"\},$')
COLUMNS = ["section", "conditions", "star", "branches", "brightness", "sex", "companions"]


def read_texts(root):
    """The texts by id, and the comment line written above each."""
    texts, comments = {}, {}
    for path in sorted((root / "resources" / "texts").glob("*.rc")):
        comment = None
        for line in path.read_text(encoding="utf-8").splitlines():
            m = RC_LINE.match(line)
            if m:
                texts[int(m.group(1))] = m.group(2).replace('""', '"')
                comments[int(m.group(1))] = comment
            m = RC_COMMENT.match(line)
            comment = m.group(1) if m else None
    return texts, comments


def read_source_table(root):
    """The rows of chart/rule_table.cpp, the one source of the rules."""
    rows = {}
    for line in (root / "chart" / "rule_table.cpp").read_text(encoding="utf-8").splitlines():
        m = TABLE_ROW.match(line)
        if m:
            rows[int(m.group(1))] = dict(zip(COLUMNS, m.groups()[1:8]))
    return rows


def row_comment(rule):
    """How the comment above a text writes its row: star (conditions values)."""
    values = [rule[k] for k in ("branches", "brightness", "sex", "companions") if rule[k] != "*"]
    return f"{rule['star']} ({' '.join([rule['conditions']] + values)})"


def comments_agree(table, comments):
    return [(tid, f"comment says \"{comments.get(tid)}\", the table \"{row_comment(rule)}\"")
            for tid, rule in sorted(table.items()) if comments.get(tid) != row_comment(rule)]


def lint(texts):
    """The texts' own rules: two-byte characters only, at most 1,099 bytes,
    no two equal, rule texts 30-130 characters, luck texts 25-90, verses four
    lines of seven with ， and 。, and no palace named."""
    problems = []
    seen = {}
    for tid, text in sorted(texts.items()):
        try:
            gbk = text.encode("gbk")
        except UnicodeEncodeError:
            problems.append((tid, "not GBK"))
            continue
        if any(ord(c) < 0x80 for c in text):
            problems.append((tid, "one-byte character"))
        if len(gbk) > 1099:
            problems.append((tid, "longer than 1,099 bytes"))
        if text in seen:
            problems.append((tid, f"repeats {seen[text]}"))
        seen.setdefault(text, tid)
        n = len(text)
        if 1 <= tid <= 468 and not 30 <= n <= 130:
            problems.append((tid, f"{n} characters, not 30-130"))
        if 469 <= tid <= 508 and not 25 <= n <= 90:
            problems.append((tid, f"{n} characters, not 25-90"))
        if 1000 <= tid <= 1050:
            lines = re.split("[，。]", text)
            marks = re.findall("[，。]", text)
            if marks != ["，", "，", "，", "。"] or [len(x) for x in lines[:4]] != [7] * 4:
                problems.append((tid, "verse is not 4 x 7 with ， and 。"))
        if 1 <= tid <= 508:
            m = PALACE_WORDS.search(text)
            if m:
                problems.append((tid, f"names a palace: {m.group(0)}"))
    return problems


def read_table(cli):
    out = subprocess.run([cli, "rules"], capture_output=True, text=True, check=True).stdout
    rows = {}
    for line in out.splitlines()[1:]:
        f = line.split("\t")
        rows[int(f[0])] = dict(section=f[1], conditions=f[2], star=f[3], branches=f[4],
                               brightness=f[5], sex=f[6], companions=f[7])
    return rows


def random_births(n, seed):
    rng = random.Random(seed)
    births = []
    while len(births) < n:
        y, m = rng.randint(1900, 2030), rng.randint(1, 12)
        days = [31, 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28,
                31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]
        births.append(dict(name="", male=rng.randint(0, 1), lunar=0, y=y, m=m,
                           d=rng.randint(1, days), hour=rng.randint(0, 23), leap=0))
    return births


def installer_store(bin_dir, tmp):
    store = Path(tmp) / "registry.reg"
    env = dict(os.environ, KELMORA_REGISTRY=str(store), KELMORA_HOME=str(bin_dir),
               QT_QPA_PLATFORM="offscreen")
    subprocess.run([str(bin_dir / "kelmora"), "--setup"], env=env, check=True,
                   capture_output=True)
    return store


def readings(cli, env, births):
    lines = "".join(json.dumps(b, ensure_ascii=False) + "\n" for b in births)
    out = subprocess.run([cli, "reading", "--json", "--batch"], input=lines, env=env,
                         capture_output=True, text=True, check=True).stdout
    return [json.loads(line) for line in out.splitlines()]


def matches(cli, env, birth):
    args = [cli, "rules", "--match", "--solar", f"{birth['y']}-{birth['m']}-{birth['d']}",
            "--hour", str(birth["hour"]), "--male" if birth["male"] else "--female"]
    out = subprocess.run(args, env=env, capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines()[1:]:
        section, palace, ids = line.split("\t")
        result[section] = (palace, [int(i) for i in ids.split()])
    return result


def main_stars_of(palace):
    return [s for s in MAIN_STARS if s in palace]


def block_of(table, star):
    return {i for i in range(1, 271) if table[i]["star"] == star}


def specific(rule):
    return any(c in rule["conditions"] for c in "BCDE")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build", help="the build folder")
    ap.add_argument("--births", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=20261212)
    ap.add_argument("--today", action="append", help="KELMORA_TODAY, may repeat")
    ap.add_argument("--pairs", type=int, default=0, help="print the N commonest pairs shown together")
    ap.add_argument("--section", choices=SECTIONS, action="append",
                    help="restrict --pairs to these sections")
    ap.add_argument("--with", dest="with_id", type=int, action="append",
                    help="restrict --pairs to pairs that hold this id")
    ap.add_argument("--unshown", action="store_true",
                    help="list character rules by how rarely they are shown where they match")
    ap.add_argument("--lint-only", action="store_true")
    args = ap.parse_args()

    root = Path(__file__).resolve().parents[2]
    texts, comments = read_texts(root)
    problems = lint(texts) + comments_agree(read_source_table(root), comments)
    for tid, what in problems:
        print(f"text {tid}: {what}: {texts.get(tid, '')}")
    print(f"texts: {len(texts)}, problems: {len(problems)}")
    if args.lint_only:
        return 1 if problems else 0

    bin_dir = (Path(args.build) / "bin").resolve()
    cli = str(bin_dir / "kelmora-cli")
    table = read_table(cli)
    by_text = {t: i for i, t in texts.items()}
    births = random_births(args.births, args.seed)
    todays = args.today or ["2026-12-12"]

    with tempfile.TemporaryDirectory() as tmp:
        store = installer_store(bin_dir, tmp)
        env = dict(os.environ, KELMORA_REGISTRY=str(store), KELMORA_TODAY=todays[0])
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            matched = list(pool.map(lambda b: matches(cli, env, b), births))
        shown_by_today = []
        for today in todays:
            env = dict(os.environ, KELMORA_REGISTRY=str(store), KELMORA_TODAY=today)
            shown_by_today.append(readings(cli, env, births))

    def shown_ids(reading, section):
        return [by_text[t] for t in reading["sections"][section]["raw"] if t in by_text]

    # Goal 1: matching character rules with a condition beyond the star.
    spec_pairs = spec_shown = 0
    per_rule = collections.Counter()
    per_rule_shown = collections.Counter()
    # Goal 2: two-star character palaces that speak of both stars.
    two_star = two_star_both = 0
    misses = collections.Counter()
    for birth, match, reading in zip(births, matched, shown_by_today[0]):
        if "error" in reading or "character" not in match:
            continue
        palace, ids = match["character"]
        shown = set(shown_ids(reading, "character"))
        for i in ids:
            per_rule[i] += 1
            per_rule_shown[i] += i in shown
            if specific(table[i]):
                spec_pairs += 1
                spec_shown += i in shown
        stars = main_stars_of(palace)
        if len(stars) == 2:
            two_star += 1
            both = all(shown & block_of(table, s) for s in stars)
            two_star_both += both
            if not both:
                misses["+".join(stars)] += 1

    # The same for love and career, which have no goal but the same trimming.
    both_other = collections.Counter()
    two_other = collections.Counter()
    for match, reading in zip(matched, shown_by_today[0]):
        if "error" in reading:
            continue
        for section in ("love", "career"):
            stars = main_stars_of(match[section][0])
            if len(stars) != 2:
                continue
            shown = {table[i]["star"] for i in shown_ids(reading, section)}
            two_other[section] += 1
            both_other[section] += all(s in shown for s in stars)

    # Pairs of texts shown together in one section, over every "today".
    pairs = collections.Counter()
    for run in shown_by_today:
        for reading in run:
            if "error" in reading:
                continue
            for section in SECTIONS:
                ids = sorted(set(shown_ids(reading, section)))
                for a, b in itertools.combinations(ids, 2):
                    pairs[(section.replace("_this", "").replace("_next", ""), a, b)] += 1

    ok = sum("error" not in r for r in shown_by_today[0])
    print(f"births: {ok} of {len(births)} (seed {args.seed}), today: {', '.join(todays)}")
    print(f"goal 1: specific character rules shown where they match: {spec_shown} of "
          f"{spec_pairs} = {100.0 * spec_shown / max(spec_pairs, 1):.1f}% (goal >= 25%)")
    print(f"goal 2: two-star character palaces speaking of both stars: {two_star_both} of "
          f"{two_star} = {100.0 * two_star_both / max(two_star, 1):.1f}% (goal >= 80%)")
    if misses:
        print("        missed:", ", ".join(f"{k} {n}" for k, n in misses.most_common(12)))
    for section in ("love", "career"):
        print(f"        {section}: two-star palaces speaking of both stars: {both_other[section]} of "
              f"{two_other[section]} = "
              f"{100.0 * both_other[section] / max(two_other[section], 1):.1f}% (no goal)")
    named = [p for p in problems if p[1].startswith("names a palace")]
    print(f"goal 3: texts that name a palace: {len(named)}")
    print(f"goal 4: distinct pairs shown together: {len(pairs)} "
          f"(in at least 1% of readings: {sum(n >= ok * len(todays) / 100 for n in pairs.values())})")

    if args.unshown:
        print("\ncharacter rules by share shown where they match (matched, shown):")
        for i in sorted(per_rule, key=lambda i: per_rule_shown[i] / per_rule[i]):
            r = table[i]
            print(f"{i:4} {r['conditions']:6} {r['star']:6} {per_rule[i]:5} {per_rule_shown[i]:5}"
                  f"  {100.0 * per_rule_shown[i] / per_rule[i]:5.1f}%")
    if args.pairs:
        wanted = set(args.section or [])
        print()
        for (section, a, b), n in pairs.most_common():
            if wanted and not any(section.startswith(w.split("_")[0]) for w in wanted):
                continue
            if args.with_id and not ({a, b} & set(args.with_id)):
                continue
            print(f"{section} {a}/{b} ×{n}\n  {a}: {texts[a]}\n  {b}: {texts[b]}")
            args.pairs -= 1
            if args.pairs == 0:
                break
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
