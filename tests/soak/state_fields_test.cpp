// The trace's list of the record's fields must keep up with the record: a
// field added to GameState and not to the list would vanish from every line.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string_view>

#include "sim/state_fields.h"

namespace korvex {
namespace {

// Stands for any one member in a brace initialiser; only ever named, never run.
struct AnyMember {
  template <class T>
  operator T() const;  // NOLINT: converts to every member type
};

// How many members an aggregate has: the longest brace initialiser it takes.
template <class T, class... Members>
constexpr std::size_t MemberCount() {
  if constexpr (requires { T{Members{}..., AnyMember{}}; }) {
    return MemberCount<T, Members..., AnyMember>();
  } else {
    return sizeof...(Members);
  }
}

TEST(StateFields, NameEveryScalarFieldOfTheRecordOnce) {
  const auto fields = sim::ScalarFields();
  EXPECT_EQ(fields.size() + sim::kArrayFieldsOfGameState, MemberCount<GameState>());
  std::set<std::string_view> names;
  for (const sim::ScalarField& field : fields) {
    EXPECT_TRUE(names.insert(field.name).second) << field.name << " twice";
  }
}

}  // namespace
}  // namespace korvex
