#!/usr/bin/env python3
"""Reads many random births the way a new user would and measures how the
reading holds together, goal by goal (each printed with its definition):
texts shown twice, texts repeated across the two luck years, clauses said
twice, how many specific character rules the page keeps, whether both main
stars of a two-star palace are spoken of, and texts that name a palace. It
lists the pairs of texts shown together, section by section, to be read by
hand for claims that clash or one warning said twice.

It drives the built programs only: `kelmora --setup` writes the installer's
settings into a temporary store, `kelmora-cli reading --json --batch` gives
the texts each section shows, `kelmora-cli rules --match` the rules that
apply to the palace each section examines, `kelmora-cli rules` the table,
`kelmora-cli leap-month` the leap months. The texts are read from
resources/texts/*.rc to map a shown text to its id.

    python3 chart/tools/sweep_readings.py --births 1500 --seed 20261213
    python3 chart/tools/sweep_readings.py --pairs 50 > pairs.txt  # the commonest pairs
    python3 chart/tools/sweep_readings.py --reading 17             # one reading in full
    python3 chart/tools/sweep_readings.py --lint-only              # the texts' own rules, and
                                                                   # the row comments above them

Run it from the repository root after building kelmora, kelmora-cli and
kelmora_resources. It exits 1 when a text breaks its own rules or a goal is
missed.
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


STARS = ["紫微", "天机", "太阳", "武曲", "天同", "廉贞", "天府", "太阴", "贪狼", "巨门", "天相",
         "天梁", "七杀", "破军", "文昌", "文曲", "地劫", "天空", "火星", "铃星", "左辅", "右弼",
         "天刑", "天姚", "天马", "天月", "阴煞", "禄存", "擎羊", "陀罗", "天魁", "天钺", "化禄",
         "化权", "化科", "化忌", "天喜", "红鸾"]
# The six malefic stars (六煞); 化忌 is not one of them, so a text that may be
# shown for a lone 化忌 says "煞忌", not "煞星".
SHA = {"擎羊", "陀罗", "火星", "铃星", "地劫", "天空"}
SPECIAL_COMPANIONS = {"凶星": SHA | {"化忌"}, "！没有其他十四颗主星": set()}
PUNCTUATION = re.compile("[，。；、：！？“”‘’（）《》…—,.;:!?()\\s]+")

# Mandarin finals of the characters that end lines 2 and 4 of the verses, by
# the thirteen rhyme groups of northern verse (十三辙): i, ü and -i rhyme
# (一七), u only with u (姑苏), en/in/un (人辰) apart from eng/ing/ong (中东).
RHYME = {
    "依": "i", "时": "i", "知": "i", "基": "i", "移": "i", "迟": "i", "期": "i", "宜": "i",
    "怡": "i", "饥": "i", "稀": "i", "熙": "i", "奇": "i", "齐": "i", "机": "i", "衣": "i",
    "休": "ou", "酬": "ou", "愁": "ou", "悠": "ou", "收": "ou", "头": "ou", "求": "ou",
    "虚": "i", "余": "i", "居": "i", "鱼": "i", "如": "u",
    "图": "u", "扶": "u", "舒": "u", "足": "u", "福": "u", "书": "u", "途": "u", "无": "u",
    "宁": "eng", "明": "eng", "生": "eng", "平": "eng", "成": "eng", "庭": "eng", "盈": "eng",
    "行": "eng", "名": "eng", "登": "eng", "程": "eng", "亨": "eng", "升": "eng", "轻": "eng",
    "迎": "eng", "情": "eng", "丰": "eng", "容": "eng", "充": "eng", "崇": "eng", "宫": "eng",
    "隆": "eng", "同": "eng", "称": "eng", "功": "eng", "中": "eng", "龙": "eng", "兴": "eng",
    "身": "en", "人": "en", "春": "en", "贫": "en", "新": "en", "匀": "en", "林": "en",
    "吟": "en", "钦": "en", "寻": "en", "金": "en", "深": "en", "心": "en", "伦": "en",
    "辛": "en", "真": "en", "勤": "en", "门": "en", "根": "en", "分": "en", "温": "en",
    "霜": "ang", "康": "ang", "光": "ang", "粮": "ang", "刚": "ang", "方": "ang", "堂": "ang",
    "香": "ang", "长": "ang", "张": "ang", "良": "ang", "彰": "ang", "双": "ang", "常": "ang",
    "乡": "ang", "昌": "ang", "扬": "ang", "强": "ang", "藏": "ang", "祥": "ang", "忙": "ang",
    "宽": "an", "安": "an", "天": "an", "然": "an", "年": "an", "全": "an", "圆": "an",
    "旋": "an", "怜": "an", "牵": "an", "田": "an", "闲": "an", "川": "an", "甜": "an",
    "多": "o", "波": "o", "磨": "o", "坷": "o", "蹉": "o", "跎": "o", "和": "o", "歌": "o",
    "劳": "ao", "高": "ao", "陶": "ao", "豪": "ao", "褒": "ao", "好": "ao", "招": "ao",
    "来": "ai", "开": "ai", "怀": "ai", "哉": "ai", "才": "ai", "栽": "ai", "排": "ai",
}


def guaranteed_stars(rule):
    """The stars a row's conditions promise are in the palace: its star when
    it names one (a pair promises neither), and its one companion when the
    list holds one name besides the row's own."""
    own = [] if rule["star"] == "*" else rule["star"].split("-")
    sure = set(own) if len(own) == 1 else set()
    companions = rule["companions"]
    if companions not in ("*",) and companions not in SPECIAL_COMPANIONS:
        others = [c for c in companions.split("-") if c not in own]
        if len(others) == 1:
            sure.add(others[0])
    return sure


def possible_companions(rule):
    """The stars one of which condition E asks for."""
    companions = rule["companions"]
    if companions == "*":
        return set()
    if companions in SPECIAL_COMPANIONS:
        return SPECIAL_COMPANIONS[companions]
    own = [] if rule["star"] == "*" else rule["star"].split("-")
    return {c for c in companions.split("-") if c not in own}


def lint(texts, table):
    """The texts' own rules: two-byte characters only, at most 1,099 bytes,
    no two equal, rule texts 30-130 characters, luck texts 25-90, verses four
    lines of seven with ， and 。 whose lines 2 and 4 rhyme in Mandarin, no
    palace named, no star named that the row does not promise, and "煞星"
    only where the row's companions are all malefic stars."""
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
            else:
                ends = [lines[1][-1], lines[3][-1]]
                groups = [RHYME.get(c) for c in ends]
                if None in groups:
                    problems.append((tid, f"rhyme of {''.join(ends)} not in the table"))
                elif groups[0] != groups[1]:
                    problems.append((tid, f"lines 2 and 4 do not rhyme: {ends[0]}/{ends[1]}"))
        if 1 <= tid <= 508:
            m = PALACE_WORDS.search(text)
            if m:
                problems.append((tid, f"names a palace: {m.group(0)}"))
            rule = table.get(tid)
            if rule:
                extra = [star for star in STARS if star in text and star not in guaranteed_stars(rule)]
                if extra:
                    problems.append((tid, f"names {'、'.join(extra)}, which the row does not promise"))
                if "煞星" in text and not possible_companions(rule) <= SHA:
                    problems.append((tid, "says 煞星 where a lone 化忌 or another star may be meant"))
    return problems


def read_table(cli):
    out = subprocess.run([cli, "rules"], capture_output=True, text=True, check=True).stdout
    rows = {}
    for line in out.splitlines()[1:]:
        f = line.split("\t")
        rows[int(f[0])] = dict(section=f[1], conditions=f[2], star=f[3], branches=f[4],
                               brightness=f[5], sex=f[6], companions=f[7])
    return rows


def leap_months(cli):
    months = {}
    for year in range(1900, 2031):
        out = subprocess.run([cli, "leap-month", str(year)], capture_output=True, text=True)
        months[year] = int(out.stdout.strip() or 0)
    return months


def random_births(n, seed, leaps):
    """Births 1900-2030, half of them given as solar dates, half as lunar
    dates; a lunar birth falls in the year's leap month one time in four
    where the year has one."""
    rng = random.Random(seed)
    births = []
    while len(births) < n:
        y, m = rng.randint(1900, 2030), rng.randint(1, 12)
        lunar = len(births) % 2
        if lunar:
            leap = int(leaps.get(y, 0) > 0 and rng.random() < 0.25)
            if leap:
                m = leaps[y]
            d = rng.randint(1, 29)
        else:
            leap = 0
            days = [31, 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28,
                    31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]
            d = rng.randint(1, days)
        births.append(dict(name="", male=rng.randint(0, 1), lunar=lunar, y=y, m=m, d=d,
                           hour=rng.randint(0, 23), leap=leap))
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
    date = f"{birth['y']}-{birth['m']}-{birth['d']}"
    args = [cli, "rules", "--match", "--lunar" if birth["lunar"] else "--solar", date,
            "--hour", str(birth["hour"]), "--male" if birth["male"] else "--female"]
    if birth["leap"]:
        args.append("--leap")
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


def shown_texts(reading, section):
    """The texts of a section the page shows: its texts after trimming that
    stand in one of its paragraphs."""
    part = reading["sections"][section]
    return [t for t in part["raw"] if any(t in line for line in part["lines"])]


def runs(text):
    return [r for r in PUNCTUATION.split(text) if len(r) >= 4]


def repeated_clause(texts):
    """A run of four characters without punctuation that stands in two
    different texts, or None."""
    owners = {}
    for i, text in enumerate(dict.fromkeys(texts)):
        for run in runs(text):
            for k in range(len(run) - 3):
                gram = run[k:k + 4]
                if owners.setdefault(gram, i) != i:
                    return gram
    return None


def percent(part, whole):
    return 100.0 * part / max(whole, 1)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build", help="the build folder")
    ap.add_argument("--births", type=int, default=1500)
    ap.add_argument("--seed", type=int, default=20261213)
    ap.add_argument("--today", action="append",
                    help="KELMORA_TODAY, may repeat (default 2026-12-13 and 2031-06-01)")
    ap.add_argument("--pairs", type=int, default=0,
                    help="print the N commonest pairs shown together in each section")
    ap.add_argument("--section", choices=["character", "love", "career", "luck"], action="append",
                    help="restrict --pairs to these sections")
    ap.add_argument("--with", dest="with_id", type=int, action="append",
                    help="restrict --pairs to pairs that hold this id")
    ap.add_argument("--clauses", type=int, default=0,
                    help="print the N commonest clauses said twice, with the texts")
    ap.add_argument("--reading", type=int, action="append",
                    help="print the reading of birth number N (first today) in full")
    ap.add_argument("--unshown", action="store_true",
                    help="list character rules by how rarely they are shown where they match")
    ap.add_argument("--lint-only", action="store_true")
    args = ap.parse_args()

    root = Path(__file__).resolve().parents[2]
    texts, comments = read_texts(root)
    source_table = read_source_table(root)
    problems = lint(texts, source_table) + comments_agree(source_table, comments)
    for tid, what in problems:
        print(f"text {tid}: {what}: {texts.get(tid, '')}")
    print(f"texts: {len(texts)}, problems: {len(problems)}")
    if args.lint_only:
        return 1 if problems else 0

    bin_dir = (Path(args.build) / "bin").resolve()
    cli = str(bin_dir / "kelmora-cli")
    table = read_table(cli)
    by_text = {t: i for i, t in texts.items()}
    births = random_births(args.births, args.seed, leap_months(cli))
    todays = args.today or ["2026-12-13", "2031-06-01"]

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
        return [by_text[t] for t in shown_texts(reading, section) if t in by_text]

    failed = []

    def goal(name, definition, figure, ok):
        print(f"\n{name}: {figure}{'' if ok else '   <-- missed'}\n    {definition}")
        if not ok:
            failed.append(name)

    # Goal 1: matching character rules with a condition beyond the star.
    spec_pairs = spec_shown = 0
    per_rule = collections.Counter()
    per_rule_shown = collections.Counter()
    # Goal 2: two-star character palaces that speak of both stars.
    two_star = two_star_both = 0
    misses = collections.Counter()
    for match, reading in zip(matched, shown_by_today[0]):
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

    # Love and career have the same trimming but no goal.
    both_other = collections.Counter()
    two_other = collections.Counter()
    empty_spouse = 0
    for match, reading in zip(matched, shown_by_today[0]):
        if "error" in reading:
            continue
        empty_spouse += not match["love"][0].startswith("夫妻")
        for section in ("love", "career"):
            stars = main_stars_of(match[section][0])
            if len(stars) != 2:
                continue
            shown = {table[i]["star"] for i in shown_ids(reading, section)}
            two_other[section] += 1
            both_other[section] += all(s in shown for s in stars)

    # Over every "today": texts twice, texts of both years, clauses said
    # twice, and the pairs shown together.
    pairs = collections.Counter()
    clauses = collections.Counter()
    clause_texts = {}
    total = twice = both_years = both_years_alone = repeating = 0
    for run in shown_by_today:
        for reading in run:
            if "error" in reading:
                continue
            total += 1
            this_year = set(shown_ids(reading, "luck_this"))
            next_year = set(shown_ids(reading, "luck_next"))
            common = this_year & next_year
            if common:
                if next_year - common:
                    both_years += 1
                else:
                    both_years_alone += 1
            everywhere = collections.Counter()
            for section in SECTIONS:
                everywhere.update(set(shown_ids(reading, section)))
            twice += any(n > (2 if i in common and not next_year - common else 1)
                         for i, n in everywhere.items())
            shown_all = [t for section in SECTIONS for t in shown_texts(reading, section)]
            gram = repeated_clause(shown_all)
            if gram:
                repeating += 1
                clauses[gram] += 1
                clause_texts.setdefault(gram, [t for t in dict.fromkeys(shown_all) if gram in t])
            for section in SECTIONS:
                ids = sorted(set(shown_ids(reading, section)))
                for a, b in itertools.combinations(ids, 2):
                    pairs[(section.replace("_this", "").replace("_next", ""), a, b)] += 1

    ok = sum("error" not in r for r in shown_by_today[0])
    lunar = sum(b["lunar"] for b in births)
    leap = sum(b["leap"] for b in births)
    print(f"births: {ok} of {len(births)} (seed {args.seed}; {len(births) - lunar} solar, "
          f"{lunar} lunar of which {leap} in a leap month), today: {', '.join(todays)}; "
          f"readings: {total}")
    print(f"夫妻 without a main star, love read from 官禄 (or 命宫): {empty_spouse} of {ok}")

    goal("no text twice",
         "readings in which one rule text is shown in two places, besides one luck text "
         "shown in both years because next year has no other (goal 0)",
         f"{twice} of {total}", twice == 0)
    goal("no text in both years",
         "readings in which a rule text is shown both this year and next year while next "
         "year shows another rule text too (goal 0)",
         f"{both_years} of {total} (both years by the one text next year has: "
         f"{both_years_alone} = {percent(both_years_alone, total):.1f}%, allowed)",
         both_years == 0)
    goal("clauses said twice",
         "readings in which a run of four or more characters without punctuation stands in "
         "two different shown texts, the verse and 布局 not counted (goal at most 5%)",
         f"{repeating} of {total} = {percent(repeating, total):.1f}%",
         percent(repeating, total) <= 5.0)
    if clauses:
        print("    commonest:", ", ".join(f"{k} {n}" for k, n in clauses.most_common(12)))
    goal("specific character rules shown",
         "of the (birth, matching character rule with a condition beyond its star) pairs, "
         "those whose text the page shows (goal at least 85%)",
         f"{spec_shown} of {spec_pairs} = {percent(spec_shown, spec_pairs):.1f}%",
         percent(spec_shown, spec_pairs) >= 85.0)
    goal("two-star palaces spoken of",
         "of the character palaces with two main stars, those where a text of each star's "
         "block is shown (goal at least 90%)",
         f"{two_star_both} of {two_star} = {percent(two_star_both, two_star):.1f}%",
         percent(two_star_both, two_star) >= 90.0)
    if misses:
        print("    missed:", ", ".join(f"{k} {n}" for k, n in misses.most_common(12)))
    for section in ("love", "career"):
        print(f"    {section}: two-star palaces speaking of both stars: {both_other[section]} of "
              f"{two_other[section]} = {percent(both_other[section], two_other[section]):.1f}% "
              "(no goal)")
    named = [p for p in problems if p[1].startswith("names a palace")]
    goal("no text names a palace",
         "rule texts holding a palace's name or a word that places them in one (goal 0)",
         f"{len(named)}", not named)
    goal("texts keep their own rules",
         "lint problems: lengths, verses (4 x 7, lines 2 and 4 rhyming), stars the row does "
         "not promise, 煞星 for a lone 化忌, row comments (goal 0)",
         f"{len(problems)}", not problems)
    print(f"\nclaims that clash, one warning twice: read the pairs shown together "
          f"(--pairs 50); distinct pairs: {len(pairs)}, in at least 1% of readings: "
          f"{sum(n >= total / 100 for n in pairs.values())}")

    if args.unshown:
        print("\ncharacter rules by share shown where they match (matched, shown):")
        for i in sorted(per_rule, key=lambda i: per_rule_shown[i] / per_rule[i]):
            r = table[i]
            print(f"{i:4} {r['conditions']:6} {r['star']:6} {per_rule[i]:5} {per_rule_shown[i]:5}"
                  f"  {percent(per_rule_shown[i], per_rule[i]):5.1f}%")
    if args.clauses:
        print()
        for gram, n in clauses.most_common(args.clauses):
            print(f"{gram} ×{n}")
            for t in clause_texts[gram]:
                print(f"  {by_text.get(t, '-')}: {t}")
    if args.pairs:
        for section in ("character", "love", "career", "luck"):
            if args.section and section not in args.section:
                continue
            print(f"\n== {section}: the {args.pairs} commonest pairs")
            listed = 0
            for (sec, a, b), n in pairs.most_common():
                if sec != section or (args.with_id and not ({a, b} & set(args.with_id))):
                    continue
                print(f"{section} {a}/{b} ×{n}\n  {a}: {texts[a]}\n  {b}: {texts[b]}")
                listed += 1
                if listed == args.pairs:
                    break
    for number in args.reading or []:
        birth, reading = births[number], shown_by_today[0][number]
        print(f"\n== birth {number}: {json.dumps(birth, ensure_ascii=False)}")
        print("\n".join(reading["header"]))
        print(reading["verse"])
        for section, caption in zip(SECTIONS, ["性格", "爱情", "事业", "今年", "明年"]):
            print(f"【{caption}】")
            for line in reading["sections"][section]["lines"]:
                print(line)
        print(reading["map"])
    return 1 if problems or failed else 0


if __name__ == "__main__":
    sys.exit(main())
