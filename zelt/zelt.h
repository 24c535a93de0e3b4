/* The calendar library's C interface (libzelt.so): the birth record, the chart
 * record and the three operations IsValid, GetInfo and IsLeapMonth. Include it
 * from C11 or C++ (the layout checks use static_assert). */
#pragma once

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <assert.h>
#endif

/*
 * Records
 * -------
 * Both records keep the slot order and names of the program's record tables.
 * Integers are int32_t, texts are `const char*` to zero-terminated GBK
 * (code page 936) bytes. On 64-bit Linux a pointer takes 8 bytes and is
 * 8-aligned, so the records are the natural 64-bit structs: BirthData is 40
 * bytes and ChartInfo 352, with the compiler's alignment gaps before the
 * pointers that follow an odd number of integers. The static_asserts at the
 * end pin every offset.
 *
 * Conventions of the chart
 * ------------------------
 * - The birth moment is the given hour at minute 0, China Standard Time
 *   (UTC+8), on the civil (Gregorian) date given or converted from the lunar
 *   date.
 * - Lunar date, weekday and day pillar follow the civil date; hour 23 does not
 *   move them. The lunar calendar is the official one (Hong Kong Observatory
 *   tables) from lunar 1899 month 12 (1900-01-01) to the end of lunar 2100.
 * - Hour branch = ((Hour + 1) / 2) mod 12, so 23 and 0 are both 子. The hour
 *   stem is taken from the day that begins at 23:00: at hour 23 the hour pillar
 *   is the next day's 子 hour (the 夜子时 reading).
 * - The year pillar changes at the exact moment of 立春, the month pillar at
 *   the exact moment of each of the twelve 节; solar terms are computed from
 *   the Sun's apparent longitude, accurate to about a minute.
 * - Animal, the year of the bone weight and the chart's year stem and branch
 *   follow the lunar year (from 正月初一). A leap month weighs as the month it
 *   repeats; hour 23 weighs as 子.
 * - Western sign (with 座) from the civil date, first days: 水瓶 01-20,
 *   双鱼 02-19, 白羊 03-21, 金牛 04-20, 双子 05-21, 巨蟹 06-22, 狮子 07-23,
 *   处女 08-23, 天秤 09-23, 天蝎 10-24, 射手 11-23, 摩羯 12-22.
 * - The palace chart: a leap month counts as its own month on days 1-15 and as
 *   the next month (12 wraps to 1) from day 16; a birth at hour 23 is charted
 *   as the 子 hour of the next civil day (lunar day, month and year of that
 *   day).
 * - ThisYearBranch / NextYearBranch: branch names of the lunar year that
 *   contains today and of the one after. Today is the local date of the clock,
 *   or KELMORA_TODAY=YYYY-MM-DD when that is set to a valid date. Outside the
 *   lunar calendar's range both are empty texts.
 *
 * Index conventions: branch 子=0 … 亥=11; pillar i = stem (i mod 10) + branch
 * (i mod 12), 甲子=0 … 癸亥=59; animal 鼠=0; weekday 0 = Sunday; bone weight
 * index i = 21 + i 钱; palaces 命宫 兄弟 夫妻 子女 财帛 疾厄 迁移 奴仆 官禄 田宅
 * 福德 父母; stars in the order of the program's 38-star table.
 *
 * Texts returned in a ChartInfo stay valid and unchanged until the next
 * GetInfo on the same thread (Name is a copy held per thread; the other texts
 * are constants). The functions keep no other state and may be called from
 * several threads at once.
 */

#ifdef __cplusplus
extern "C" {
#endif

/** Birth record, built by the caller for each calculation. */
typedef struct BirthData {
    const char* Name; /**< GBK name as typed (may be null: reads as empty) */
    int32_t IsMale;   /**< nonzero = male */
    int32_t IsLunar;  /**< nonzero = the date is a lunar date */
    int32_t Year;
    int32_t Month;  /**< 1-12 */
    int32_t Day;    /**< 1-31 (lunar 1-30) */
    int32_t Hour;   /**< 0-23 */
    int32_t IsLeap; /**< nonzero = lunar leap month; ignored for solar dates */
} BirthData;

/** Chart record, filled by GetInfo. Reserved slots are set to 0. */
typedef struct ChartInfo {
    const char* Name; /* slot 0 */
    int32_t IsMale;   /* 1 or 0 */
    int32_t IsLunar;  /* 1 or 0: how the date was entered */
    int32_t SolarYear;
    int32_t SolarMonth;
    int32_t SolarDay;
    int32_t LunarYear;          /* e.g. 1975; lunar 1899 for 1900-01-01 … 01-30 */
    int32_t LunarMonth;         /* 1-12; a leap month carries the number it repeats */
    int32_t LunarDay;           /* 1-30 */
    int32_t Hour;               /* 0-23 as given */
    int32_t LunarLeap;          /* 1 = leap month */
    int32_t Weekday;            /* 0 = Sunday … 6 */
    const char* SignText;       /* slot 12: e.g. "白羊座" in GBK */
    int32_t BoneWeight;         /* 0-50 */
    int32_t YearPillar;         /* 0-59 */
    int32_t MonthPillar;        /* 0-59 */
    int32_t DayPillar;          /* 0-59 */
    int32_t HourPillar;         /* 0-59 */
    const char* ThisYearBranch; /* slot 18: "子".."亥" in GBK, or "" */
    const char* NextYearBranch; /* slot 19 */
    int32_t Reserved20;
    int32_t Animal;           /* 0-11, 鼠 = 0 */
    int32_t Reserved22[5];    /* slots 22-26 */
    int32_t HourBranch;       /* 0-11 */
    int32_t Reserved28[2];    /* slots 28-29 */
    int32_t PalaceBranch[12]; /* slots 30-41: branch of each palace */
    int32_t Reserved42;
    int32_t StarPalace[38]; /* slots 43-80: branch of the palace of each star */
    int32_t Reserved81;
} ChartInfo;

/** IsValid's answers. Any nonzero value means "cannot be computed". */
enum ZeltValidity {
    ZELT_VALID = 0,
    ZELT_NO_RECORD = 1,          /**< null BirthData pointer */
    ZELT_BAD_HOUR = 2,           /**< Hour outside 0-23 */
    ZELT_BAD_SOLAR_DATE = 3,     /**< no such Gregorian date (e.g. 02-30) */
    ZELT_SOLAR_OUT_OF_RANGE = 4, /**< outside 1900-01-01 … 2030-12-31 */
    ZELT_BAD_LUNAR_MONTH = 5,    /**< month not 1-12, or leap flag on a month that is not leap */
    ZELT_BAD_LUNAR_DAY = 6,      /**< the lunar month has no such day */
    ZELT_LUNAR_OUT_OF_RANGE =
        7 /**< lunar year outside the calendar, or its solar date outside the range */
};

#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

/** 0 when the record can be computed, else a ZeltValidity code. Checks, in
 *  this order: the record, the hour, then the date. Name and IsMale are not
 *  judged. */
int32_t IsValid(const BirthData* birth);

/** Fills every slot of *info from *birth. A record that IsValid refuses
 *  yields a zeroed chart with empty texts (and its name); a null pointer
 *  does nothing. */
void GetInfo(ChartInfo* info, const BirthData* birth);

/** 1 when isLunar is nonzero and lunar year `year` (1899-2100) has a leap
 *  month directly after month `month`; 0 otherwise. */
int32_t IsLeapMonth(int32_t isLunar, int32_t year, int32_t month);

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
}
#endif

#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
static_assert(offsetof(BirthData, Name) == 0, "BirthData layout");
static_assert(offsetof(BirthData, IsMale) == 8, "BirthData layout");
static_assert(offsetof(BirthData, IsLunar) == 12, "BirthData layout");
static_assert(offsetof(BirthData, Year) == 16, "BirthData layout");
static_assert(offsetof(BirthData, Month) == 20, "BirthData layout");
static_assert(offsetof(BirthData, Day) == 24, "BirthData layout");
static_assert(offsetof(BirthData, Hour) == 28, "BirthData layout");
static_assert(offsetof(BirthData, IsLeap) == 32, "BirthData layout");
static_assert(sizeof(BirthData) == 40, "BirthData layout");

static_assert(offsetof(ChartInfo, Name) == 0, "ChartInfo layout");
static_assert(offsetof(ChartInfo, IsMale) == 8, "ChartInfo layout");
static_assert(offsetof(ChartInfo, IsLunar) == 12, "ChartInfo layout");
static_assert(offsetof(ChartInfo, SolarYear) == 16, "ChartInfo layout");
static_assert(offsetof(ChartInfo, SolarMonth) == 20, "ChartInfo layout");
static_assert(offsetof(ChartInfo, SolarDay) == 24, "ChartInfo layout");
static_assert(offsetof(ChartInfo, LunarYear) == 28, "ChartInfo layout");
static_assert(offsetof(ChartInfo, LunarMonth) == 32, "ChartInfo layout");
static_assert(offsetof(ChartInfo, LunarDay) == 36, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Hour) == 40, "ChartInfo layout");
static_assert(offsetof(ChartInfo, LunarLeap) == 44, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Weekday) == 48, "ChartInfo layout");
static_assert(offsetof(ChartInfo, SignText) == 56, "ChartInfo layout");
static_assert(offsetof(ChartInfo, BoneWeight) == 64, "ChartInfo layout");
static_assert(offsetof(ChartInfo, YearPillar) == 68, "ChartInfo layout");
static_assert(offsetof(ChartInfo, MonthPillar) == 72, "ChartInfo layout");
static_assert(offsetof(ChartInfo, DayPillar) == 76, "ChartInfo layout");
static_assert(offsetof(ChartInfo, HourPillar) == 80, "ChartInfo layout");
static_assert(offsetof(ChartInfo, ThisYearBranch) == 88, "ChartInfo layout");
static_assert(offsetof(ChartInfo, NextYearBranch) == 96, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Reserved20) == 104, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Animal) == 108, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Reserved22) == 112, "ChartInfo layout");
static_assert(offsetof(ChartInfo, HourBranch) == 132, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Reserved28) == 136, "ChartInfo layout");
static_assert(offsetof(ChartInfo, PalaceBranch) == 144, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Reserved42) == 192, "ChartInfo layout");
static_assert(offsetof(ChartInfo, StarPalace) == 196, "ChartInfo layout");
static_assert(offsetof(ChartInfo, Reserved81) == 348, "ChartInfo layout");
static_assert(sizeof(ChartInfo) == 352, "ChartInfo layout");
#endif
