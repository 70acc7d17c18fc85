#include "forms/extra_obj_filter.h"

#include <charconv>

namespace zyl {

namespace {

T_Extra_Obj_Filter_Maker& Maker() {
  static T_Extra_Obj_Filter_Maker maker;
  return maker;
}

}  // namespace

void Set_Extra_Obj_Filter_Maker(T_Extra_Obj_Filter_Maker maker) { Maker() = std::move(maker); }

std::unique_ptr<O_Extra_Obj_Filter> Make_Extra_Obj_Filter() { return Maker() ? Maker()() : nullptr; }

T_Strings Join_Bound_Lines(const T_Strings& lines, const T_Bound_Values& values, T_Bound_Values& bound) {
  const std::size_t offset = bound.size();
  T_Strings joined;
  joined.reserve(lines.size());
  for (const std::string& line : lines) {
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t open = line.find(Value_Slot_Mark, at);
      const std::size_t close = open == std::string::npos ? open : line.find(Value_Slot_Mark, open + 1);
      if (close == std::string::npos) {
        out.append(line, at, std::string::npos);
        break;
      }
      std::size_t n = 0;
      const auto [end, ec] = std::from_chars(line.data() + open + 1, line.data() + close, n);
      out.append(line, at, open - at);
      // Only a slot of these values is renumbered; anything else is kept as written (preparation
      // refuses a slot it holds no value for).
      if (ec == std::errc() && end == line.data() + close && n < values.size())
        out += Value_Slot(n + offset);
      else
        out.append(line, open, close + 1 - open);
      at = close + 1;
    }
    joined.push_back(std::move(out));
  }
  bound.insert(bound.end(), values.begin(), values.end());
  return joined;
}

}  // namespace zyl
