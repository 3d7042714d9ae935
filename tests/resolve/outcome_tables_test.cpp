/*
 * Checks the outcome tables as data, without playing a game. Each table's row lists must split its
 * roll range with no gap and no overlap, since a roll has to lead to one row. RollListHas does the
 * lookup for that check, so its reading of numbers and ranges is tested separately at the end.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "resolve/outcome_row.h"

namespace korvex {
namespace {

struct NamedTable {
  std::string_view name;
  const OutcomeTable& table;
  int range;
};

// The ranges are written out here, not taken from the tables, so that a changed table range shows
// up. The names matter too: the home run flag test goes by their prefix.
const NamedTable kTables[] = {
    {"PlayBases0", kBases0Table, 151},
    {"PlayBases1", kBases1Table, 150},
    {"PlayBases2", kBases2Table, 151},
    {"PlayBases3", kBases3Table, 151},
    {"PlayBases12", kBases12Table, 92},
    {"PlayBases13", kBases13Table, 92},
    {"PlayBases23", kBases23Table, 92},
    {"PlayBases123", kBases123Table, 103},
    {"PlayBases0TwoOuts", kBases0TwoOutsTable, 103},
    {"PlayBases1TwoOuts", kBases1TwoOutsTable, 103},
    {"PlayBases2TwoOuts", kBases2TwoOutsTable, 103},
    {"PlayBases3TwoOuts", kBases3TwoOutsTable, 103},
    {"PlayBases12TwoOuts", kBases12TwoOutsTable, 92},
    {"PlayBases13TwoOuts", kBases13TwoOutsTable, 92},
    {"PlayBases23TwoOuts", kBases23TwoOutsTable, 92},
    {"PlayBases123TwoOuts", kBases123TwoOutsTable, 103},
};

// Counts through all rows instead of stopping at the first match, so an overlap shows as 2 and a
// gap as 0.
int RowsHolding(const OutcomeTable& table, int roll) {
  int rows = 0;
  for (const OutcomeRow& row : table.rows) rows += RollListHas(row.rolls, roll) ? 1 : 0;
  return rows;
}

TEST(OutcomeTables, EveryRollOfTheRangeHasExactlyOneRow) {
  for (const NamedTable& t : kTables) {
    EXPECT_EQ(t.table.range, t.range) << t.name;
    for (int roll = 1; roll <= t.table.range; ++roll) {
      EXPECT_EQ(RowsHolding(t.table, roll), 1) << t.name << " roll " << roll;
    }
    // 152 is one past the largest range, 151, and so tests the shorter tables well beyond their
    // own end.
    for (int roll : {0, t.table.range + 1, 152, 999}) {
      EXPECT_EQ(RowsHolding(t.table, roll), 0) << t.name << " roll " << roll;
    }
  }
}

TEST(OutcomeTables, OnlyTheBasesLoadedTablesClearTheHomeRunFlag) {
  for (const NamedTable& t : kTables) {
    // The prefix fits both the plain and the two-out table for bases 123, but not those for bases
    // 12, whose names lack the 3.
    EXPECT_EQ(t.table.clearsHomeRunFlag, t.name.starts_with("PlayBases123")) << t.name;
  }
}

TEST(OutcomeTables, RollListsReadNumbersAndRanges) {
  struct Case {
    std::string_view list;
    int roll;
    bool holds;
  };
  // Rolls 1 and 10 are the leading digits of 13 and 102, so a search by text would find them
  // wrongly. 78 and 82 lie just outside the range 79-81, whose two ends both count.
  const Case cases[] = {
      {"2, 13, 79-81, 102", 2, true},   {"2, 13, 79-81, 102", 13, true},
      {"2, 13, 79-81, 102", 79, true},  {"2, 13, 79-81, 102", 81, true},
      {"2, 13, 79-81, 102", 102, true}, {"2, 13, 79-81, 102", 1, false},
      {"2, 13, 79-81, 102", 78, false}, {"2, 13, 79-81, 102", 82, false},
      {"2, 13, 79-81, 102", 10, false}, {"135-142", 142, true},
  };
  for (const Case& c : cases) EXPECT_EQ(RollListHas(c.list, c.roll), c.holds) << c.list << " " << c.roll;
}

}  // namespace
}  // namespace korvex
