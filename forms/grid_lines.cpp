/*
 * Lets a data-entry form store, reload and compare the rows of one grid as its lines. Saving,
 * retrieving, deleting and updating the close level first pass the session and header key through
 * Use_Key; the grid fetches that key later through an event. A snapshot of the stored rows'
 * values, by row serial, is taken after a retrieve and after a commit. The change log and the
 * check for other users' edits both measure against it, so a commit must be reported before
 * changes are asked for again.
 */
#include "forms/grid_lines.h"

#include <algorithm>
#include <cstdlib>

#include "database/records.h"
#include "dictionary/dict_entry.h"
#include "foundation/text.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {
constexpr T_Result RECORD_CHANGED_BY_OTHER = -1176;
}  // namespace

O_Grid_Lines::O_Grid_Lines(O_Grid& grid) : f_grid(grid) {
  // The event reads f_key when the grid raises it, so the grid gets the key of the latest Use_Key
  // call, and no fields before the first one.
  f_grid.Key_Flds_Event = [this](O_Flds& record) { record.Add_Flds(f_key); };
}

// The event holds this adapter's address; left in a grid that lives on, it would call into a
// destroyed object.
O_Grid_Lines::~O_Grid_Lines() { f_grid.Key_Flds_Event = nullptr; }

std::string O_Grid_Lines::Lines_Name() const { return f_grid.name(); }

int O_Grid_Lines::Filled_Lines() const {
  int n = 0;
  for (int r = 1; r <= f_grid.Row_Count(); ++r)
    if (f_grid.Empty_Row(r) != '1') ++n;
  return n;
}

void O_Grid_Lines::Use_Key(std::string_view session_id, const O_Flds& header_key) {
  // The grid writes in the form's session: inside the form's transaction, never beside it.
  f_grid.session_id_external(std::string(session_id));
  // Emptied first, so that no key field of the previous record stays on the rows of this one.
  f_key.clear_data();
  for (int i = 0; i < header_key.count(); ++i) {
    const O_Fld* fld = header_key.Get(i);
    const std::string name = Upper_Text(fld->fld_Name);
    // Names are compared in upper case. A header key of DOC_NO and HEADER_SERIAL gives DOC_NO
    // alone when Key_Fields is empty; HEADER_SERIAL is passed on only when Key_Fields names it.
    const bool wanted = Key_Fields.empty()
                            ? name != "HEADER_SERIAL"
                            : std::any_of(Key_Fields.begin(), Key_Fields.end(),
                                          [&](const std::string& k) { return Upper_Text(k) == name; });
    if (wanted) f_key.Add_Fld(fld->fld_Name, fld->Value());
  }
}

T_Result O_Grid_Lines::Save_Lines(std::string_view session_id, std::string_view, const O_Flds& header_key) {
  Use_Key(session_id, header_key);
  return f_grid.Save_Grid();
}

T_Result O_Grid_Lines::Retrieve_Lines(std::string_view session_id, const O_Flds& header_key) {
  Use_Key(session_id, header_key);
  const T_Result r = f_grid.Retrieve_Grid();
  // Taken whatever the retrieve answered, so the snapshot matches the rows the grid now holds and
  // not those of the record before.
  Keep_Loaded_Values();
  return r;
}

void O_Grid_Lines::Keep_Loaded_Values() {
  f_loaded.clear();
  O_Columns& cols = f_grid.Cols();
  for (int r = 1; r <= f_grid.Row_Count(); ++r) {
    const O_Row_Info* info = f_grid.Row_Info(r);
    // A new row has no stored value to measure against, and without a serial it could not be found
    // again.
    if (!info || info->Exist() != '1' || Trim_Text(info->Row_Key).empty()) continue;
    auto& values = f_loaded[info->Row_Key];
    for (int i = 0; i < cols.Col_Count(); ++i)
      if (O_Column* c = cols.Get_Item(i); c && c->F_Saved2Disk && !c->External_Ctrl())
        values[c->name()] = {c->Get_AText(r), c->Get_LText(r)};
  }
}

std::string O_Grid_Lines::Loaded_Value(int row, O_Column& column, T_Language language) const {
  const O_Row_Info* info = f_grid.Row_Info(row);
  if (!info || info->Exist() != '1') return {};
  const auto stored = f_loaded.find(info->Row_Key);
  // A stored row or column missing from the snapshot falls back on the cell's own old value.
  if (stored == f_loaded.end()) return column.Get_Old_Value_Cell_Value(language, row).AsText();
  const auto value = stored->second.find(column.name());
  if (value == stored->second.end()) return column.Get_Old_Value_Cell_Value(language, row).AsText();
  return language == T_Language::ARABIC ? value->second.first : value->second.second;
}

T_Result O_Grid_Lines::Delete_Lines(std::string_view session_id, const O_Flds& header_key) {
  Use_Key(session_id, header_key);
  return f_grid.Delete_Grid();
}

T_Result O_Grid_Lines::Update_Close_Level(std::string_view session_id, const O_Flds& header_key, O_Flds& fields) {
  Use_Key(session_id, header_key);
  return f_grid.update_close_level(fields);
}

void O_Grid_Lines::Clear_Lines() {
  f_grid.Init_Data();
  f_loaded.clear();
}

void O_Grid_Lines::Lines_Committed() {
  // The grid has to mark the written rows as stored first: Keep_Loaded_Values skips rows whose
  // Exist is not '1', so new rows would be left out.
  f_grid.Saved_Committed();
  Keep_Loaded_Values();
}

namespace {

// One value read twice: the same trimmed text, or the same number written differently ("5", "5.00").
bool Same_Value(std::string_view a, std::string_view b) {
  const std::string x = Trim_Text(a), y = Trim_Text(b);
  if (x == y) return true;
  // strtold reads an empty text as 0 and stops at its end, so without this test an empty value
  // would equal "0".
  if (x.empty() || y.empty()) return false;
  char* ex = nullptr;
  char* ey = nullptr;
  const long double nx = std::strtold(x.c_str(), &ex);
  const long double ny = std::strtold(y.c_str(), &ey);
  // Both texts must be numbers to their last character: "12A" stops at the "A" and is compared
  // only as text.
  return *ex == '\0' && *ey == '\0' && nx == ny;
}

}  // namespace

T_Result O_Grid_Lines::Stored_Lines_Changed(std::string_view session_id) {
  O_Table_Info* table = f_grid.Table_Info();
  if (!table) return 0;
  O_Columns& cols = f_grid.Cols();
  for (int r = 1; r <= f_grid.Row_Count(); ++r) {
    O_Row_Info* info = f_grid.Row_Info(r);
    if (!info || info->Exist() != '1' || Trim_Text(info->Row_Key).empty()) continue;
    O_Flds stored;
    // Any answer but 0 counts as a change, a failed read as well as a deleted row.
    if (Read_Serial_Rec_Info(session_id, table, info->Row_Key, &stored) != 0) return RECORD_CHANGED_BY_OTHER;
    for (int i = 0; i < cols.Col_Count(); ++i) {
      O_Column* c = cols.Get_Item(i);
      if (!c || !c->F_Saved2Disk || c->External_Ctrl()) continue;
      const std::pair<std::string, T_Language> fields[] = {{c->Fld_Name_Arab(), T_Language::ARABIC},
                                                           {c->Fld_Name_Latin(), T_Language::LATIN}};
      for (const auto& [name, language] : fields) {
        // A language without a field name, or whose field is not in the record read, is not
        // compared.
        const O_Fld* f = name.empty() ? nullptr : stored.Fld_Is_Exist(name);
        if (f && !Same_Value(f->AsText(), Loaded_Value(r, *c, language)))
          return RECORD_CHANGED_BY_OTHER;
      }
    }
  }
  return 0;
}

std::vector<T_Line_Code_Use> O_Grid_Lines::Code_Uses() const {
  std::vector<T_Line_Code_Use> uses;
  O_Columns& cols = f_grid.Cols();
  std::vector<O_Column*> coded, described;
  for (int i = 0; i < cols.Col_Count(); ++i) {
    O_Column* c = cols.Get_Item(i);
    if (!c) continue;
    if (c->Dictionary() && c->Dictionary()->Save_Dict_Trans == LOGIC_TRUE) coded.push_back(c);
    if (c->F_Save2Dict_Trans == LOGIC_TRUE) described.push_back(c);
  }
  if (coded.empty()) return uses;
  for (int r = 1; r <= f_grid.Row_Count(); ++r) {
    if (f_grid.Empty_Row(r) == '1') continue;
    // Built once per row and shared by its codes, for example "Item=Bolt - Qty=5 - ", with the
    // separator left at the end.
    std::string adesc, ldesc;
    for (O_Column* c : described) {
      adesc += c->Caption().AText() + "=" + c->Get_AText(r) + " - ";
      ldesc += c->Caption().LText() + "=" + c->Get_LText(r) + " - ";
    }
    for (O_Column* c : coded) {
      const std::string code = c->Get_AsText(r);
      if (!Trim_Text(code).empty()) uses.push_back({c->Dict_ID(), code, r, adesc, ldesc});
    }
  }
  return uses;
}

std::vector<T_Line_Change> O_Grid_Lines::Changed_Values(bool deleting, bool all_columns) const {
  std::vector<T_Line_Change> changes;
  O_Columns& cols = f_grid.Cols();
  std::vector<O_Column*> logged;
  for (int i = 0; i < cols.Col_Count(); ++i) {
    O_Column* c = cols.Get_Item(i);
    if (!c || !c->F_Saved2Disk || c->External_Ctrl() || c->Data_Type() == T_Data_Type::IS_MEMO) continue;
    if (all_columns || c->F_Save_changes == LOGIC_TRUE) logged.push_back(c);
  }
  for (int r = 1; r <= f_grid.Row_Count(); ++r) {
    if (f_grid.Empty_Row(r) == '1') continue;
    // A delete logs unchanged rows too, since all their values go.
    if (!deleting && f_grid.Get_Row_Changed(r) != LOGIC_TRUE) continue;
    for (O_Column* c : logged) {
      T_Line_Change change{r, Upper_Text(c->name()), c->Get_AText(r), c->Get_LText(r),
                           Loaded_Value(r, *c, T_Language::ARABIC), Loaded_Value(r, *c, T_Language::LATIN)};
      // Exact text is compared here: "5" changed to "5.00" is logged, though Same_Value takes the
      // two as equal. A delete logs a value when either language holds text.
      const bool log = deleting ? !Trim_Text(change.AVal).empty() || !Trim_Text(change.LVal).empty()
                                : change.AVal != change.AOld || change.LVal != change.LOld;
      if (log) changes.push_back(std::move(change));
    }
  }
  return changes;
}

}  // namespace zyl
