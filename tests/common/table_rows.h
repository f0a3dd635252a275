// Rows of table-driven (parameterised) tests print as their own name, so a failing case and the
// test list read "Money" instead of the row's raw bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace crewtest {

// Prints a row that has a `name` or a `what` text. A test file brings it into the namespace of
// its rows with `using crewtest::PrintTo;` so the test framework finds it.
template <class Row>
requires requires(const Row& r) {
  std::string_view(r.name);
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << std::string_view(row.name);
}
template <class Row>
requires requires(const Row& r) {
  std::string_view(r.what);
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << std::string_view(row.what);
}

}  // namespace crewtest
