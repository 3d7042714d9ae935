// Small pieces of JSON for the trace and the summary, appended to a string.
#pragma once

#include <string>
#include <string_view>

namespace korvex::sim {

// The shortest text that reads back as the same single-precision value;
// whole numbers come out without a decimal point. Not finite: null.
void AppendJsonFloat(std::string& out, float v);
// The same for a double.
void AppendJsonDouble(std::string& out, double v);
void AppendJsonInt(std::string& out, long long v);
// A quoted string; quotes, backslashes, control characters and bytes above
// 126 are escaped, so any text of the game makes valid JSON.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace korvex::sim
