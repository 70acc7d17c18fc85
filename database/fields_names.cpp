// Field records made of lists of names (and values), and the names of a record as a text or a list.

#include "database/fields.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "foundation/globals.h"
#include "foundation/name_keys.h"
#include "foundation/numbers.h"
#include "foundation/param_list.h"

namespace zyl {

// The old content goes first, so the record ends up with just the listed names. Add_Text_Fld adds
// nothing for a name already held, so a repeated name gives one field.
void Split_Names2Flds(std::string_view text, std::string_view separator, O_Flds& record) {
  record.clear_data();
  T_Strings names;
  Split_Text(text, separator, names);
  for (const std::string& name : names) record.Add_Text_Fld(name, "");
}

std::unique_ptr<O_Flds> Create_Names_Flds(std::string_view names) {
  auto record = std::make_unique<O_Flds>();
  Split_Names2Flds(names, ";", *record);
  return record;
}

std::unique_ptr<O_Flds> Names2Flds(std::string_view names) {
  return Create_Names_Flds(names);
}

std::unique_ptr<O_Flds> Names_Values2Flds(std::string_view names, std::string_view values) {
  auto record = Names2Flds(names);
  T_Strings parts;
  Split_Text(values, ";", parts);
  // Values are paired with fields by position and stop at the shorter side: names "A;B;C" with
  // values "1;2" leave C with its empty text, and surplus values are ignored.
  for (int i = 0; i < record->count() && i < static_cast<int>(parts.size()); ++i)
    zyl::AsText(record->Get(i), parts[static_cast<std::size_t>(i)]);
  return record;
}

std::string Flds2Names_Text(const O_Flds* record) {
  std::string text;
  if (record == nullptr) return text;
  // A flag rather than i > 0, because null entries are skipped: for null, a, b the text is "A,B",
  // with no comma in front.
  bool first = true;
  for (int i = 0; i < record->count(); ++i) {
    const O_Fld* fld = record->Get(i);
    if (fld == nullptr) continue;
    if (!first) text += ",";
    text += Upper_Text(fld->fld_Name);
    first = false;
  }
  return text;
}

std::string Flds_Names_Text(const O_Flds* record) {
  return Flds2Names_Text(record);
}

std::string Flds_Names_Joined(const O_Flds* record, std::string_view separator) {
  std::string text;
  if (record == nullptr) return text;
  bool first = true;
  for (int i = 0; i < record->count(); ++i) {
    const O_Fld* fld = record->Get(i);
    if (fld == nullptr) continue;
    if (!first) text += separator;
    text += fld->fld_Name;
    first = false;
  }
  // Blanks go after joining, so they also vanish from inside names and from the separator: a, b
  // joined with ", " gives "A,B".
  return Upper_Text(Remove_Chars(text, " \t\r\n"));
}

T_Strings Flds_Names_List(const O_Flds* record) {
  T_Strings names;
  const std::string joined = Flds_Names_Joined(record, ";");
  // A null record or one without names gives an empty list, whatever a split of an empty text
  // would give.
  if (!joined.empty()) Split_Text(joined, ";", names);
  return names;
}

}  // namespace zyl
