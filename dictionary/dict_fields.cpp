/*
 * Converts the short semicolon text of a field set to a record and back, and implements the lists
 * that hold dictionary fields. Fields enter the lists through Add, which upper-cases their column
 * names, so the look-ups upper-case what they are asked and then compare exactly. A selected set
 * also stamps its own identity on each field it takes, which Get_Node relies on, and can refresh
 * its fields' values from an offered set.
 */
#include "dictionary/dict_fields.h"

#include <utility>

#include "foundation/text.h"

namespace zyl {

namespace {

// The parts of a text between ";" characters, taken as they are (no trimming, no quotes).
T_Strings Semicolon_Parts(std::string_view text) {
  // Empty text gives no parts at all, while "A;;B;" gives four: "A", "", "B" and "".
  T_Strings parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t pos = text.find(';', start);
    if (pos == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      break;
    }
    parts.emplace_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  return parts;
}

}  // namespace

void text_to_dict_fields_rec(std::string_view text, T_Dict_Fields_Rec& rec) {
  rec.Dict_Id.clear();
  rec.Grid_Alias.clear();
  rec.Alias.clear();
  rec.Grouping = '0';
  const T_Strings parts = Semicolon_Parts(text);
  const std::size_t n = parts.size();
  // The count guards each part, so a short text is accepted; parts after the fifth are ignored.
  if (n > 0) rec.Dict_Id = parts[0];
  if (n > 1) rec.Grid_Alias = parts[1];
  if (n > 2) rec.Alias = parts[2];
  if (n > 3) rec.Grouping = Text2Logic(parts[3]);
  if (n > 4) rec.Ctrl_Name = parts[4];
}

std::string dict_fields_rec_to_text(const T_Dict_Fields_Rec& rec) {
  std::string text =
      rec.Dict_Id + ";" + rec.Grid_Alias + ";" + rec.Alias + ";" + std::string(1, rec.Grouping);
  if (!rec.Ctrl_Name.empty()) text += ";" + rec.Ctrl_Name;
  return text;
}

std::string dict_grid_key(std::string_view dict_id, std::string_view grid_alias) {
  return std::string(dict_id) + "_" + (grid_alias.empty() ? std::string("NO") : std::string(grid_alias));
}

// Form, dictionary, aliases, grouping and order are left alone, so a chosen field keeps its place
// and identity when Copy_From refreshes it.
void O_Dict_Field::Copy_Values_From(const O_Dict_Field& other) {
  AFld = other.AFld;
  LFld = other.LFld;
  ACaption = other.ACaption;
  LCaption = other.LCaption;
  Data_Type = other.Data_Type;
  Width = other.Width;
  Master_Dict_Id = other.Master_Dict_Id;
}

// ---------------------------------------------------------------------------------------------

O_Dict_Field* O_Dict_Fields::Add(std::unique_ptr<O_Dict_Field> field) {
  if (!field) return nullptr;
  field->AFld = Upper_Text(field->AFld);
  field->LFld = Upper_Text(field->LFld);
  O_Dict_Field* raw = field.release();
  add(raw);
  return raw;
}

O_Dict_Field* O_Dict_Fields::Get_By_Field(std::string_view name) const {
  const std::string key = Upper_Text(name);
  // Two passes, so that an AFld match late in the list still wins over an LFld match earlier in
  // it.
  for (int i = 0; i < count(); ++i) {
    O_Dict_Field* f = Get_Index(i);
    if (f && f->AFld == key) return f;
  }
  for (int i = 0; i < count(); ++i) {
    O_Dict_Field* f = Get_Index(i);
    if (f && f->LFld == key) return f;
  }
  return nullptr;
}

O_Dict_Fields* O_Dict_Fields_List::Add(std::unique_ptr<O_Dict_Fields> fields) {
  if (!fields) return nullptr;
  O_Dict_Fields* raw = fields.release();
  add(raw);
  return raw;
}

O_Dict_Fields* O_Dict_Fields_List::Get_By_Grid_Alias(std::string_view alias) const {
  const std::string key = Upper_Text(alias);
  for (int i = 0; i < count(); ++i) {
    O_Dict_Fields* set = Get_Index(i);
    // Only the asked alias is upper-cased; Add does not touch the set's Grid_Alias, so a set must
    // carry it in upper case to be found.
    if (set && set->Grid_Alias == key) return set;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

O_Dict_Field* O_Dict_Selected_Fields::Add(std::unique_ptr<O_Dict_Field> field) {
  if (!field) return nullptr;
  field->AFld = Upper_Text(field->AFld);
  field->LFld = Upper_Text(field->LFld);
  field->Form_Id = Form_Id;
  field->Dict_Id = Dict_Id;
  field->Grid_Alias = Grid_Alias;
  field->Alias = Alias;
  field->Grouping = Grouping;
  O_Dict_Field* raw = field.release();
  add(raw);
  // Counted after the add: the third field taken without an order gets 3.
  if (raw->Order == 0) raw->Order = count();
  return raw;
}

O_Dict_Field* O_Dict_Selected_Fields::Get_Node(std::string_view dict_id, std::string_view grid_alias,
                                               std::string_view fld_name) const {
  const std::string dict = Upper_Text(dict_id);
  const std::string grid = Upper_Text(grid_alias);
  const std::string fld = Upper_Text(fld_name);
  for (int i = 0; i < count(); ++i) {
    O_Dict_Field* f = Get_Index(i);
    if (f && f->Dict_Id == dict && f->Grid_Alias == grid && (f->AFld == fld || f->LFld == fld)) return f;
  }
  return nullptr;
}

void O_Dict_Selected_Fields::Copy_From(const O_Dict_Fields& fields) {
  for (int i = 0; i < count(); ++i) {
    O_Dict_Field* chosen = Get_Index(i);
    if (!chosen) continue;
    if (const O_Dict_Field* offered = fields.Get_By_Field(chosen->AFld)) chosen->Copy_Values_From(*offered);
  }
}

void O_Dict_Selected_Fields::Sort_by_Order() {
  for (int i = 0; i < count(); ++i)
    for (int j = i + 1; j < count(); ++j) {
      // Both are fetched anew for each pair, because an exchange puts another field at position i.
      // Orders 2, 2, 1 become 1, 2, 2 with the two equal fields in reversed sequence.
      O_Dict_Field* a = Get_Index(i);
      O_Dict_Field* b = Get_Index(j);
      if (a && b && b->Order < a->Order) {
        set_obj(i, b);
        set_obj(j, a);
      }
    }
}

}  // namespace zyl
