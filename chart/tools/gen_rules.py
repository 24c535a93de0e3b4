#!/usr/bin/env python3
"""Generates chart/rule_table.cpp, the 508 reading rules, from the plan below.

Generated from: the row list (id, section and star of every row), the rows
that are fixed word for word (the telling rows and the 40 luck rows), the
hand-picked rows that name a branch or a brightness, and the condition mix of
each section. Everything else (which generic rows a star block gets, which
sex a sex row asks for, which companion list a companion row names) is filled
in here by a deterministic plan that keeps the table's counts.

The checked-in C++ table is the source of truth; this script only says how it
was made. Run it from the repository root:

    python3 chart/tools/gen_rules.py > chart/rule_table.cpp
"""

from collections import Counter, defaultdict
import sys

BRANCHES = "子丑寅卯辰巳午未申酉戌亥"

MAIN_STARS = ["紫薇", "天机", "太阳", "武曲", "天同", "廉贞", "天府", "太阴",
              "贪狼", "巨门", "天相", "天梁", "七杀", "破军"]

# Brightness of each star by branch 子 … 亥 ("无": no brightness).
GRID = {
    "紫薇": "平旺旺旺平旺旺旺旺旺平旺", "天机": "旺陷平旺平平旺陷旺旺平平",
    "太阳": "陷陷旺旺旺旺旺平平平陷陷", "武曲": "旺旺平平旺平旺旺平平旺平",
    "天同": "旺陷平平平旺陷陷旺平平旺", "廉贞": "平平旺平平陷平平旺平平陷",
    "天府": "旺旺旺平旺平旺旺平旺旺平", "太阴": "旺旺旺陷陷陷陷陷平旺旺旺",
    "贪狼": "旺旺平平旺陷旺旺平平旺陷", "巨门": "旺陷旺旺陷旺旺陷旺旺陷旺",
    "天相": "旺旺旺陷平平旺平旺陷平平", "天梁": "旺旺旺旺旺陷旺旺陷平旺陷",
    "七杀": "旺旺旺旺旺平旺旺旺旺旺平", "破军": "旺旺平陷旺平旺旺平陷旺平",
    "文昌": "平旺陷平平旺陷平平旺陷平", "文曲": "平旺平旺平旺陷旺平旺陷旺",
    "地劫": "陷陷陷陷旺陷陷陷陷陷旺陷", "天空": "陷旺旺陷陷旺旺陷陷旺旺陷",
    "火星": "陷平旺平陷平旺平陷平旺陷", "铃星": "陷平旺平陷平旺平陷平旺平",
    "左辅": "无无无无无无无无无无无无", "右弼": "无无无无无无无无无无无无",
    "天刑": "平陷旺旺平平平陷平旺旺平", "天姚": "平陷平旺平平平陷平旺旺旺",
    "天马": "无无旺无无平无无旺无无平", "天月": "无无无无无无无无无无无无",
    "阴煞": "无无无无无无无无无无无无", "禄存": "旺无旺旺无旺旺无旺旺无旺",
    "擎羊": "陷旺无陷旺无陷旺无陷旺无", "陀罗": "无旺陷无旺陷无旺陷无旺陷",
    "天魁": "旺旺无旺无无旺无无无无旺", "天边": "无无旺无无旺无旺旺旺无无",
    "化禄": "陷陷旺陷陷旺陷陷旺陷陷旺", "化权": "陷旺平旺平平平平陷陷旺平",
    "化科": "平旺平平平平旺平旺陷平平", "化忌": "旺旺陷平平陷陷平陷陷陷陷",
    "天喜": "无无无无旺旺无旺旺旺旺无", "红马": "无旺旺旺旺无无无无无旺旺",
}

# ---------------------------------------------------------------- row list
BLOCKS = {
    "V": [("紫薇", 1, 26), ("天机", 27, 44), ("太阳", 45, 74), ("武曲", 75, 95),
          ("天同", 96, 114), ("廉贞", 115, 132), ("天府", 133, 144), ("太阴", 145, 159),
          ("贪狼", 160, 172), ("太阴", 173, 173), ("巨门", 174, 185), ("天相", 186, 193),
          ("天梁", 194, 206), ("七杀", 207, 217), ("破军", 218, 229), ("禄存", 230, 236),
          ("天马", 237, 243), ("文昌-文曲", 244, 244), ("文昌", 245, 245), ("文曲", 246, 246),
          ("文昌", 247, 247), ("左辅-右弼", 248, 248), ("天魁-天边", 249, 251),
          ("火星-铃星", 252, 254), ("擎羊-陀罗", 255, 259), ("地劫-天空", 260, 261),
          ("化禄", 262, 262), ("化权", 263, 263), ("化科", 264, 264), ("化忌", 265, 265),
          ("天刑", 266, 266), ("天姚", 267, 267), ("天月", 268, 268), ("阴煞", 269, 269),
          ("红马-天喜", 270, 270)],
    "C": [("紫薇", 271, 283), ("天机", 284, 293), ("太阳", 294, 305), ("武曲", 306, 316),
          ("天同", 317, 327), ("廉贞", 328, 341), ("天府", 342, 347), ("太阴", 348, 358),
          ("贪狼", 359, 364), ("巨门", 365, 371), ("天相", 372, 378), ("天梁", 379, 384),
          ("七杀", 385, 390), ("破军", 391, 397)],
    "P": [("紫薇", 398, 402), ("天机", 403, 408), ("太阳", 409, 412), ("武曲", 413, 416),
          ("天同", 417, 420), ("廉贞", 421, 424), ("天府", 425, 429), ("太阴", 430, 435),
          ("贪狼", 436, 443), ("巨门", 444, 449), ("天相", 450, 455), ("天梁", 456, 459),
          ("七杀", 460, 464), ("破军", 465, 468)],
}

NO_OTHER_MAIN = "！没有其他十四颗主星"
MALEFIC = "凶星"

# Rows given word for word: id -> (section, conditions, star, branches,
# brightness, sex, companions).
FIXED = {
    1: ("V", "A", "紫薇", "*", "*", "*", "*"),
    4: ("V", "AD", "紫薇", "*", "*", "男", "*"),
    6: ("V", "AE", "紫薇", "*", "*", "*", "贪狼"),
    11: ("V", "AEF", "紫薇", "*", "*", "*", "左辅-右弼"),
    17: ("V", "ADEF", "紫薇", "*", "*", "男", "天府"),
    21: ("V", "ABD", "紫薇", "午子", "*", "女", "*"),
    25: ("V", "ACEF", "紫薇", "*", "旺", "*", "右弼-天魁-文昌-文曲-禄存"),
    61: ("V", "ABCD", "太阳", "寅卯辰巳午", "旺", "男", "*"),
    73: ("V", "AB", "太阳", "寅卯辰巳午未", "*", "*", "*"),
    94: ("V", "ABEF", "武曲", "丑未", "*", "*", "贪狼"),
    108: ("V", "ABE", "天同", "午", "*", "*", "太阴"),
    255: ("V", "A", "擎羊-陀罗", "*", "*", "*", "*"),
    258: ("V", "AE", "擎羊-陀罗", "*", "*", "*", NO_OTHER_MAIN),
    322: ("*", "ADE", "天同", "*", "*", "女", "太阳"),
}
LUCK = [  # id, conditions, star, brightness, companions
    (469, "AE", "紫薇", "*", "左辅-右弼-天魁-天边"), (470, "AE", "紫薇", "*", MALEFIC),
    (471, "ACE", "天机", "旺", "化权-化禄-化科"), (472, "AC", "天机", "陷", "*"),
    (473, "A", "太阳", "*", "*"), (474, "ACE", "太阳", "陷", "擎羊-陀罗-地劫-天空"),
    (475, "A", "武曲", "*", "*"), (476, "A", "武曲", "*", "*"), (477, "A", "天同", "*", "*"),
    (478, "A", "天同", "*", "*"), (479, "A", "廉贞", "*", "*"),
    (480, "CE", "*", "陷", "擎羊-陀罗-化忌-天刑"), (481, "A", "天府", "*", "*"),
    (482, "A", "太阴", "*", "*"), (483, "AC", "太阴", "陷", "*"),
    (484, "AE", "贪狼", "*", "化禄-化权-化科-禄存"), (485, "AC", "贪狼", "陷", "*"),
    (486, "AC", "巨门", "旺", "*"), (487, "AC", "巨门", "陷", "*"), (488, "A", "天相", "*", "*"),
    (489, "A", "天梁", "*", "*"), (490, "A", "七杀", "*", "*"), (491, "AC", "破军", "旺平", "*"),
    (492, "AC", "破军", "陷", "*"), (493, "A", "文昌-文曲", "*", "*"),
    (494, "A", "天魁-天边", "*", "*"), (495, "A", "左辅-右弼", "*", "*"),
    (496, "A", "擎羊-陀罗", "*", "*"), (497, "A", "火星-铃星", "*", "*"),
    (498, "A", "天空-地劫", "*", "*"), (499, "A", "禄存", "*", "*"), (500, "A", "化禄", "*", "*"),
    (501, "A", "化权", "*", "*"), (502, "A", "化科", "*", "*"), (503, "A", "化忌", "*", "*"),
    (504, "AC", "天马", "旺平", "*"), (505, "A", "红马-天喜", "*", "*"), (506, "A", "天刑", "*", "*"),
    (507, "A", "天月", "*", "*"), (508, "A", "阴煞", "*", "*"),
]
for _id, _c, _s, _b, _e in LUCK:
    FIXED[_id] = ("L", _c, _s, "*", _b, "*", _e)

# Hand-picked rows that name a branch or a brightness, by (section, star):
# (conditions, branches, brightness, sex, companions). A branch is one where
# the star can stand; a brightness one the star has in some branch (and in the
# named branches, where both are given).
SPECIAL = {
    ("V", "紫薇"): [("ABEF", "子午", "*", "*", "左辅-右弼-天魁-天边"),
                    ("ABEF", "辰戌", "*", "*", "天相"),      # 紫薇 with 天相 in 辰戌
                    ("ABE", "丑未", "*", "*", "破军"),       # 紫薇 with 破军 in 丑未
                    ("AB", "巳亥", "*", "*", "*")],          # 紫薇 with 七杀 in 巳亥
    ("V", "天机"): [("ABC", "子午", "旺", "*", "*"),
                    ("ABE", "酉", "*", "*", "巨门"),         # 天机 with 巨门 in 卯酉
                    ("AC", "*", "陷", "*", "*")],
    ("V", "太阳"): [("ABCD", "戌亥子丑", "陷", "女", "*"),
                    ("ABEF", "卯", "*", "*", "天梁"),        # 太阳 with 天梁 in 卯酉
                    ("ABEF", "寅申", "*", "*", "巨门"),      # 太阳 with 巨门 in 寅申
                    ("ABC", "未申酉", "平", "*", "*"),
                    ("ACE", "*", "旺", "*", "化科-化权-化禄")],
    ("V", "武曲"): [("ABEF", "寅申", "*", "*", "天相"),      # 武曲 with 天相 in 寅申
                    ("ABD", "辰戌", "*", "男", "*"),
                    ("ACD", "*", "旺", "女", "*")],
    ("V", "天同"): [("ABD", "亥子", "*", "男", "*"),
                    ("ABEF", "巳亥", "*", "*", "文昌-文曲"),
                    ("AC", "*", "陷", "*", "*")],
    ("V", "廉贞"): [("ABCD", "巳亥", "陷", "男", "*")],
    ("V", "天府"): [("ABEF", "亥", "*", "*", "左辅-右弼-天魁-天边")],
    ("V", "太阴"): [("ABCD", "卯巳午未", "陷", "女", "*"),
                    ("ABCEF", "酉戌亥子丑寅", "旺", "*", "文昌-文曲")],
    ("V", "贪狼"): [("ABEF", "辰戌", "*", "*", "火星-铃星"),  # 火星/铃星 with 贪狼 in 辰戌
                    ("AC", "*", "陷", "*", "*")],
    ("V", "巨门"): [("ABD", "子午", "*", "男", "*"),
                    ("AC", "*", "陷", "*", "*")],
    ("V", "天相"): [("ACEF", "*", "陷", "*", "擎羊-陀罗-化忌")],
    ("V", "天梁"): [("AC", "*", "陷", "*", "*")],
    ("V", "七杀"): [("ABEF", "寅申", "*", "*", "左辅-右弼-天魁-天边")],
    ("V", "破军"): [("ABEF", "子午", "*", "*", "化科-化权-化禄"),
                    ("ACD", "*", "陷", "男", "*")],
    ("V", "禄存"): [("ABEF", "子-午-寅-申", "*", "*", "天马")],
    ("V", "天马"): [("AB", "寅", "*", "*", "*")],
    ("C", "太阳"): [("ACD", "*", "陷", "女", "*")],
    ("C", "太阴"): [("ABD", "未", "*", "女", "*"),
                    ("ACD", "*", "陷", "男", "*")],
    ("P", "武曲"): [("AC", "*", "平", "*", "*")],
    ("P", "太阴"): [("AC", "*", "陷", "*", "*")],
    ("P", "巨门"): [("AC", "*", "陷", "*", "*")],
    ("P", "七杀"): [("AC", "*", "旺", "*", "*")],
}

# The other rows of each section by conditions; the script spreads them over
# the star blocks in proportion.
GENERIC = {
    "V": {"A": 60, "AF": 1, "AD": 25, "AE": 42, "AEF": 88, "ADE": 4, "ADEF": 4},
    "C": {"A": 20, "AD": 40, "AE": 16, "AEF": 31, "ADE": 10, "ADEF": 6},
    "P": {"A": 21, "AD": 6, "AE": 14, "AEF": 26},
}

ORDER = ["A", "AF", "AD", "AE", "AEF", "ADE", "ADEF", "AB", "ABD", "ABE", "ABEF",
         "ABC", "ABCD", "ABCEF", "AC", "ACD", "ACE", "ACEF", "CE"]

# ---------------------------------------------------------- companion lists
# Lists are alternatives: the companion test passes when any one stands in the
# palace. Each entry: list -> (rows it may serve, sections it suits).
ZI_GROUP = {"紫薇", "武曲", "廉贞"}          # stand with 天府 贪狼 天相 七杀 破军
FU_GROUP = {"天府", "贪狼", "天相", "七杀", "破军"}
JI_GROUP = {"天机", "太阳", "天同"}          # stand with 太阴 巨门 天梁
YIN_GROUP = {"太阴", "巨门", "天梁"}

ALL = "VCP"
LISTS = {}


HOME = {}


def add(lst, sections=ALL, stars=None, home=None):
    LISTS[lst] = (stars, sections)
    if home:
        HOME[lst] = home


# The commonest lists, whose counts are fixed.
TOP = {"文昌-文曲": 21, "左辅-右弼-天魁-天边": 19, "化科-化权-化禄": 12,
       "擎羊-陀罗-化忌": 11, "巨门": 11, "火星-铃星-擎羊-陀罗-天空-地劫-化忌": 11}
for lst in TOP:
    add(lst)
LISTS["巨门"] = (JI_GROUP, ALL)
for s in FU_GROUP:
    add(s, stars=ZI_GROUP)
for s in YIN_GROUP - {"巨门"}:
    add(s, stars=JI_GROUP)
for s in ZI_GROUP:
    add(s, stars=FU_GROUP)
for s in JI_GROUP:
    add(s, stars=YIN_GROUP)
add("紫薇-武曲-廉贞", stars=FU_GROUP)
add("天机-太阳-天同", stars=YIN_GROUP)
for lst in ["左辅-右弼", "右弼-天魁-文昌-文曲-禄存", "化权-化禄-化科", "擎羊-陀罗-地劫-天空",
            "擎羊-陀罗-化忌-天刑", "化禄-化权-化科-禄存",
            "文昌", "文曲", "左辅", "右弼", "天魁", "天边", "化忌", "擎羊", "陀罗",
            "火星", "铃星", "地劫", "天空", "天刑", "天月", "阴煞",
            "天魁-天边", "火星-铃星", "擎羊-陀罗", "地劫-天空", "化忌-天刑",
            "左辅-右弼-文昌-文曲", "天魁-天边-文昌-文曲", "擎羊-陀罗-火星-铃星",
            "地劫-天空-化忌", "火星-铃星-地劫-天空", "天刑-擎羊", "天月-阴煞",
            "左辅-右弼-化科", "陀罗-化忌", "擎羊-化忌", "阴煞-天刑", "文曲-化忌"]:
    add(lst)
for lst in ["禄存", "天马", "化禄", "化权", "化科", "禄存-天马", "化禄-禄存",
            "文昌-文曲-化科", "化禄-化权", "禄存-化禄-天马", "化权-化科",
            "天魁-天边-化科", "文昌-化科"]:
    add(lst, sections="VP", home="P")       # wealth, rank and learning
for lst in ["天姚", "红马", "天喜", "红马-天喜", "天姚-红马-天喜", "文曲-天姚",
            "天姚-天刑", "天马-红马"]:
    add(lst, sections="VC", home="C")       # romance and marriage
MAX_OTHER = 10
# Lists that only their word-for-word rows name: 化权-化禄-化科 says what
# 化科-化权-化禄 says, and the other two belong to the luck rows' wording.
FIXED_ONLY = {"化权-化禄-化科", "右弼-天魁-文昌-文曲-禄存", "擎羊-陀罗-化忌-天刑",
              "擎羊-陀罗-地劫-天空", "化禄-化权-化科-禄存"}


def stars_of(star):
    return star.split("-")


def list_fits(lst, star, section):
    allowed, sections = LISTS[lst]
    if section not in sections:
        return False
    if allowed is not None and star not in allowed:
        return False
    return not set(lst.split("-")) & set(stars_of(star))


# ------------------------------------------------------------------ planning
def interleave(counts):
    """The conditions of a pool in an order that mixes the kinds evenly."""
    items = []
    for cond, n in counts.items():
        items += [((k + 0.5) / n, ORDER.index(cond), cond) for k in range(n)]
    return [c for _, _, c in sorted(items)]


def plan_rows():
    rows = {}
    for rid, (sec, cond, star, br, bri, sex, comp) in FIXED.items():
        rows[rid] = dict(id=rid, section=sec, conditions=cond, star=star, branches=br,
                         brightness=bri, sex=sex, companions=comp, fixed=True)
    for sec, blocks in BLOCKS.items():
        free = {}
        for star, first, last in blocks:
            free[(star, first)] = [i for i in range(first, last + 1) if i not in rows]
        # Specials are counted once per star even when a star has two blocks
        # (太阴 145-159 and 173): they go to its first block.
        seen = set()
        block_specials = {}
        for star, first, _ in blocks:
            block_specials[(star, first)] = [] if star in seen else SPECIAL.get((sec, star), [])
            seen.add(star)
        generic = interleave(GENERIC[sec])
        slots = sum(len(v) for v in free.values())
        specials_total = sum(len(v) for v in block_specials.values())
        assert slots == len(generic) + specials_total, (sec, slots, len(generic), specials_total)
        pos = 0
        for star, first, _ in blocks:
            ids = free[(star, first)]
            hand = block_specials[(star, first)]
            take = len(ids) - len(hand)
            chunk = [dict(conditions=c, branches="*", brightness="*", sex="*", companions=None)
                     for c in generic[pos:pos + take]]
            pos += take
            chunk += [dict(conditions=c, branches=b, brightness=br, sex=sx,
                           companions=(None if e == "*" else e) if "E" in c else "*")
                      for c, b, br, sx, e in hand]
            chunk.sort(key=lambda r: ORDER.index(r["conditions"]))
            for rid, r in zip(ids, chunk):
                r.update(id=rid, section=sec, star=star, fixed=False)
                if "E" not in r["conditions"]:
                    r["companions"] = "*"
                rows[rid] = r
    assert sorted(rows) == list(range(1, 509))
    return [rows[i] for i in range(1, 509)]


def assign_sex(rows):
    """Generic sex rows alternate so that the table asks 53 times for 男 and
    58 times for 女."""
    todo = [r for r in rows if "D" in r["conditions"] and r["sex"] == "*"]
    have = Counter(r["sex"] for r in rows if r["sex"] != "*")
    women = 58 - have["女"]
    assert women + 53 - have["男"] == len(todo)
    for k, r in enumerate(todo):
        r["sex"] = "女" if (k + 1) * women // len(todo) > k * women // len(todo) else "男"


def assign_companions(rows):
    todo = [r for r in rows if r["companions"] is None]
    used = Counter(r["companions"] for r in rows if r["companions"] not in (None, "*"))
    per_block = defaultdict(Counter)

    def block(r):
        return (r["section"], r["star"])

    for r in rows:
        if r["companions"] not in (None, "*"):
            per_block[block(r)][r["companions"]] += 1

    def need(lst):
        return TOP[lst] - used[lst] if lst in TOP else (0 if used[lst] else 1)

    # First the lists that must reach a count, scarcest first: each goes to a
    # block that lacks it, in the section it suits best, as far as possible
    # from the rows that already name it. Then every other row gets a list new
    # to its block, of its own section's kind where there is one, least used
    # first.
    def candidates(lst):
        return [r for r in todo if r["companions"] is None
                and list_fits(lst, r["star"], r["section"])]

    def away(r, lst):
        ids = [o["id"] for o in rows if o["companions"] == lst]
        return -min((abs(r["id"] - i) for i in ids), default=1000)

    for lst in sorted(LISTS, key=lambda l: (len(candidates(l)), l)):
        for _ in range(need(lst)):
            cands = candidates(lst)
            if not cands:
                raise SystemExit(f"no row left for {lst}")
            r = min(cands, key=lambda r: (per_block[block(r)][lst] > 0,
                                          mismatch(lst, r["section"]), away(r, lst),
                                          stable_hash(lst, r["id"])))
            r["companions"] = lst
            used[lst] += 1
            per_block[block(r)][lst] += 1
    for r in todo:
        if r["companions"] is not None:
            continue
        options = [l for l in LISTS if l not in TOP and l not in FIXED_ONLY
                   and used[l] < MAX_OTHER and list_fits(l, r["star"], r["section"])]
        options.sort(key=lambda l: (per_block[block(r)][l], mismatch(l, r["section"]), used[l],
                                    stable_hash(l, r["id"])))
        lst = options[0]
        r["companions"] = lst
        used[lst] += 1
        per_block[block(r)][lst] += 1


def mismatch(lst, section):
    home = HOME.get(lst)
    return 0 if home is None or home == section else 1


def stable_hash(lst, rid):
    """A fixed shuffle, so that neighbouring rows do not name look-alike lists."""
    h = 2166136261
    for b in (lst + str(rid)).encode():
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


# ------------------------------------------------------------------ checking
def check(rows):
    cond = Counter(r["conditions"] for r in rows)
    assert cond == Counter({"AEF": 146, "A": 129, "AE": 77, "AD": 72, "AC": 17, "ADE": 15,
                            "ABEF": 12, "ADEF": 11, "ABD": 5, "ABCD": 4, "ACD": 4, "ACE": 3,
                            "AB": 3, "ABE": 3, "ACEF": 2, "ABC": 2, "ABCEF": 1, "AF": 1,
                            "CE": 1}), cond
    for r in rows:
        for letter, col in zip("ABCDE", ["star", "branches", "brightness", "sex", "companions"]):
            assert (letter in r["conditions"]) == (r[col] != "*"), r
        if "B" in r["conditions"]:
            for s in stars_of(r["star"]):
                for b in r["branches"].replace("-", ""):
                    assert GRID[s][BRANCHES.index(b)] != "无", r
        if "C" in r["conditions"] and r["star"] != "*":
            marks = {GRID[s][i] for s in stars_of(r["star"]) for i in range(12)
                     if r["branches"] == "*" or BRANCHES[i] in r["branches"]}
            assert set(r["brightness"]) & marks, r
        comp = r["companions"]
        if comp not in ("*", NO_OTHER_MAIN, MALEFIC):
            names = comp.split("-")
            assert all(n in GRID for n in names), r
            assert not set(names) & set(stars_of(r["star"])), r
    lists = Counter(r["companions"] for r in rows
                    if r["companions"] not in ("*", NO_OTHER_MAIN, MALEFIC))
    assert len(lists) == 81, len(lists)
    for lst, n in TOP.items():
        assert lists[lst] == n, (lst, lists[lst])
    assert max(n for l, n in lists.items() if l not in TOP) <= MAX_OTHER
    assert Counter(r["sex"] for r in rows) == Counter({"*": 397, "女": 58, "男": 53})
    assert Counter(r["brightness"] for r in rows) == Counter(
        {"*": 474, "陷": 21, "旺": 9, "平": 2, "旺平": 2})
    assert len({r["branches"] for r in rows} - {"*"}) == 20
    assert sum("F" in r["conditions"] for r in rows) == 173


# ------------------------------------------------------------------- output
HEADER = """\
// The 508 reading rules, written in UTF-8 and converted to GBK once at first
// use. Generated by chart/tools/gen_rules.py; this file is the source.
#include "chart/rule_table.h"

namespace kelmora::chart {
namespace {

// id, section, conditions, star, branches, brightness, sex, companions, active
constexpr std::array<ReadingRuleText, kRuleCount> kRules{{
"""
FOOTER = """\
}};
static_assert(kRules.size() == 508);

constexpr bool IdsFollowRows() {
    for (std::size_t row = 0; row < kRules.size(); ++row) {
        if (kRules[row].id != static_cast<int>(row) + 1) return false;
    }
    return true;
}
static_assert(IdsFollowRows(), "rule id must be its row number plus one");

}  // namespace

const std::array<ReadingRuleText, kRuleCount>& ReadingRuleTexts() {
    return kRules;
}

}  // namespace kelmora::chart
"""


def main():
    rows = plan_rows()
    assign_sex(rows)
    assign_companions(rows)
    check(rows)
    out = [HEADER]
    for r in rows:
        fields = [r[k] for k in ("section", "conditions", "star", "branches", "brightness",
                                 "sex", "companions")] + ["1"]
        out.append("    {%d, %s},\n" % (r["id"], ", ".join('"%s"' % f for f in fields)))
    out.append(FOOTER)
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
