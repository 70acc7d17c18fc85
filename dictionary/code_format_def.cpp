/*
 * Turns a form's description of an entry's codes or voucher numbers into the entry's live settings
 * and its stored rows, and reads those settings back. Both saves take the same path: refuse what
 * may not change, take a snapshot, start a transaction, change the entry in memory, write, commit.
 * The caller's entry is changed in place before the writes are known to hold, so a failed write or
 * commit puts the snapshot back. The width functions serve both the check of a definition and the
 * single level given to a segmented code.
 */
#include "dictionary/code_format_def.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "database/data_table.h"
#include "database/fields.h"
#include "database/table_registry.h"
#include "database/records.h"
#include "database/sessions.h"
#include "dictionary/admin_rights.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_rows.h"
#include "dictionary/extra_data.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// What a save changes in the entry, kept so that a refused write can put it back.
struct T_Entry_Snapshot {
  O_Text Caption;
  T_Logic Force_Text = LOGIC_FALSE;
  O_Format Format;
  T_Format_Type Format_Type = T_Format_Type::ftNone;
  T_Auto_Number_Type Auto_Type = T_Auto_Number_Type::atNoAuto;
  std::string Start_Number;
  std::string Prefix_Dict_Id;
  // Borrowed, not owned: the entry it points to may be gone by the time of Restore.
  O_Dict* Prefix_Dict = nullptr;
  T_Logic Use_System_Prefix = LOGIC_FALSE;
  // Holds the entry's User_Secured_Access_Type, under the name the form's definition uses.
  std::int32_t Data_Sec_Type = 0;
  bool segments_is_loaded = false;
  T_dict_user_prefix_type user_prefix = T_dict_user_prefix_type::dupNone;
  std::int32_t user_prefix_width = 0;

  // Has to be built before the first change, since it copies what the entry holds at that moment.
  // A setting that a save starts to change needs a field, a copy here and a line in Restore, or a
  // refused write leaves it changed in memory.
  explicit T_Entry_Snapshot(const O_Dict& d)
      : Force_Text(d.Force_Text),
        Format_Type(d.Format_Type),
        Auto_Type(d.Auto_Type),
        Start_Number(d.Start_Number),
        Prefix_Dict_Id(d.Prefix_Dict_Id),
        Prefix_Dict(d.Prefix_Dict()),
        Use_System_Prefix(d.Use_System_Prefix),
        Data_Sec_Type(d.User_Secured_Access_Type),
        segments_is_loaded(d.segments_is_loaded),
        user_prefix(d.user_prefix),
        user_prefix_width(d.user_prefix_width) {
    Caption.Assign(d.Caption);
    Format.Assign(d.Format);
    Format.Segments().Assign(d.Format.Segments());
  }

  // Undoes the change in memory only; the rows are the transaction's to undo.
  void Restore(O_Dict& d) const {
    d.Caption.Assign(Caption);
    d.Force_Text = Force_Text;
    d.Format.Assign(Format);
    d.Format.Segments().Assign(Format.Segments());
    d.Format_Type = Format_Type;
    d.Auto_Type = Auto_Type;
    d.Start_Number = Start_Number;
    d.Prefix_Dict_Id = Prefix_Dict_Id;
    // A pointer to an entry that has since been destroyed must not come back, so it turns into
    // null; the id above is restored all the same.
    d.Prefix_Dict(Dict_Is_Alive(Prefix_Dict) ? Prefix_Dict : nullptr);
    d.Use_System_Prefix = Use_System_Prefix;
    d.User_Secured_Access_Type = Data_Sec_Type;
    d.segments_is_loaded = segments_is_loaded;
    d.user_prefix = user_prefix;
    d.user_prefix_width = user_prefix_width;
  }
};

// Stops at the first empty level: {3, 2, 0, 4} gives 2 and the 4 is not seen. With all nine
// filled, the bound ends the loop before the array is read past its end.
int Level_Count(const std::array<int, Code_Format_Levels>& levels) {
  int n = 0;
  while (n < Code_Format_Levels && levels[static_cast<std::size_t>(n)] > 0) ++n;
  return n;
}

// The form's levels in the entry's format: the widths up to the first empty level. A format keeps at
// least one level.
void Put_Levels(O_Format& format, const std::array<int, Code_Format_Levels>& levels) {
  // With no filled level n is still 1, and the 0 in the first place is raised to a width of 1
  // below.
  const int n = std::max(1, Level_Count(levels));
  format.Levels().Clear();
  format.Levels().Count(n);
  for (int k = 1; k <= n; ++k) format.Levels().Put(k, std::max(1, levels[static_cast<std::size_t>(k - 1)]));
}

// Changes the entry in memory only and expects a checked definition, with width already worked out
// by Code_Format_Width. The caller must hold a snapshot, as nothing here can be taken back.
void Apply(std::string_view session_id, O_Dict& dict, const T_Code_Format_Def& def, int width) {
  dict.Caption.Assign(def.ACaption, def.LCaption);
  dict.Force_Text = def.Force_Text == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  dict.Format.Pad_Zero = def.Pad_Zero == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  // Trimmed as in Code_Format_Width, so a separator of blanks counts as none both in the width
  // check and in the entry.
  dict.Format.Separator(Trim_Text(def.Separator));
  // An entry that is not a number keeps the decimals it had, whatever the form sent.
  if (dict.Data_Type() == T_Data_Type::IS_NUMBER) dict.Format.Dec = def.Decimals;
  // The form knows a serial only as on or off, so on becomes atContinous. The other kinds are set
  // by Save_Voucher_Number.
  dict.Auto_Type = def.Auto_Serial == LOGIC_TRUE ? T_Auto_Number_Type::atContinous : T_Auto_Number_Type::atNoAuto;
  dict.Start_Number = Trim_Text(def.Start_Num);
  const bool segmented = def.Segmented == LOGIC_TRUE;
  dict.Format_Type = segmented ? T_Format_Type::ftSegmented : T_Format_Type::ftNone;
  // Segments of widths 4 and 6 with a separator come in as width 11, so the levels become {11, 0,
  // ...} and the format gets one level of 11.
  std::array<int, Code_Format_Levels> levels = def.Levels;
  // A segmented code is one level as wide as its segments.
  if (segmented) levels = {width};
  // The levels go in before the mask, because the mask is cut to the width they give.
  Put_Levels(dict.Format, levels);
  // Emptied here and filled again by Write_Segments, which adds to the list and would otherwise
  // repeat the old segments.
  dict.Format.Segments().Clear_data();
  dict.segments_is_loaded = false;
  // The mask is cut to the new width (a format of several levels keeps none).
  dict.Format.Edit_Format("");
  dict.Format.Edit_Format(Trim_Text(def.Edit_Format));
  // The site prefix goes before a single-level code only.
  dict.Use_System_Prefix =
      def.Use_System_Prefix == LOGIC_TRUE && !segmented && Level_Count(def.Levels) <= 1 ? LOGIC_TRUE : LOGIC_FALSE;
  // Only 1 is kept as 1; a value outside the two known ones falls back to 0.
  dict.User_Secured_Access_Type = def.Data_Sec_Type == 1 ? 1 : 0;
  dict.Prefix_Dict_Id = Trim_Upper(def.Prefix_Dict_Id);
  dict.Prefix_Dict(dict.Prefix_Dict_Id.empty() ? nullptr : get_session_dict(session_id, dict.Prefix_Dict_Id));
}

// The caller owns the row. The counter is the segment's place in the code, counted from 1.
std::unique_ptr<O_Flds> Segment_Row(std::string_view session_id, const O_Dict& dict, const T_Code_Segment_Def& s,
                                    int counter) {
  const std::string comp_id = get_session_comp_id(session_id);
  const O_Dict* related = get_session_dict(session_id, Trim_Upper(s.Related_Dict));
  auto row = std::make_unique<O_Flds>();
  row->Add_Text_Fld("MODULE_ID", dict.Module_Id);
  row->Add_Text_Fld("COMP_ID", comp_id);
  row->Add_Text_Fld("DICT_ID", dict.Id());
  row->Add_Text_Fld("RELATED_DICT", Trim_Upper(s.Related_Dict));
  // A blank show type is stored as CODE, the same default the definition starts with.
  row->Add_Text_Fld("SHOW_TYPE", Trim_Upper(s.Show_Type).empty() ? "CODE" : Trim_Upper(s.Show_Type));
  row->Add_Text_Fld("AUTO_SERIAL", s.Auto_Serial == LOGIC_TRUE ? "1" : "0");
  row->Add_Text_Fld("OBJ_ADD", s.Obj_Add == LOGIC_TRUE ? "1" : "0");
  row->Add_Text_Fld("OBJ_SEGMENT", "1");
  row->Add_Num_Fld("COUNTER", counter);
  // The related dictionary's width at the time of the save, or 0 when the session has no such
  // dictionary.
  row->Add_Num_Fld("CONT_SIZE", related != nullptr ? related->Format.Length() : 0);
  return row;
}

// The rows of the entry's segments replaced by the form's, inside the caller's unit of work.
T_Result Write_Segments(std::string_view session_id, O_Dict& dict, const T_Code_Format_Def& def) {
  const std::string comp = get_session_comp_id(session_id);
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", comp);
  key.Add_Text_Fld("DICT_ID", dict.Id());
  key.Add_Text_Fld("OBJ_SEGMENT", "1");
  // An entry that had no segments has nothing to delete, so DATA_NOT_EXIST counts as success. The
  // delete also runs for a format that is no longer segmented, which is how its old rows go.
  if (const T_Result r = Delete_Rec(session_id, Extra_Data_Config_Tbl, &key); r != 0 && r != DATA_NOT_EXIST) return r;
  if (def.Segmented != LOGIC_TRUE) return 0;
  int counter = 0;
  for (const T_Code_Segment_Def& s : def.Segments) {
    // A blank line takes no number: A, blank, B are stored with counters 1 and 2.
    // Code_Segments_Width skips the same lines, so the width agrees with the rows.
    if (Trim_Text(s.Related_Dict).empty()) continue;
    std::unique_ptr<O_Flds> row = Segment_Row(session_id, dict, s, ++counter);
    // The key repeats four fields of the row; COUNTER is not among them, so a segment's place is
    // plain data.
    O_Flds row_key;
    for (const char* name : {"MODULE_ID", "COMP_ID", "DICT_ID", "RELATED_DICT"})
      row_key.Add_Text_Fld(name, row->AsText(name));
    if (const T_Result r = Save_Rec(session_id, dict.Module_Id, Extra_Data_Config_Tbl, *row, row_key); r != 0) return r;
    add_segment_from_row(dict, *row);
  }
  // Set only once all rows are written; an early return leaves it false, as Apply set it.
  dict.segments_is_loaded = true;
  add_extra_data_dict(dict.Id());
  return 0;
}

}  // namespace

T_Code_Format_Def Read_Code_Format(const O_Dict& dict) {
  T_Code_Format_Def def;
  def.ACaption = dict.Caption.AText();
  def.LCaption = dict.Caption.LText();
  def.Force_Text = dict.Force_Text;
  const int n = dict.Format.Max_levels();
  // The definition has room for nine levels, so deeper ones are not shown. The format counts
  // levels from 1, the array from 0.
  for (int k = 1; k <= std::min(n, Code_Format_Levels); ++k)
    def.Levels[static_cast<std::size_t>(k - 1)] = dict.Format.Levels().Get(k);
  def.Separator = dict.Format.Separator();
  def.Pad_Zero = dict.Format.Pad_Zero;
  def.Edit_Format = dict.Format.Edit_Format();
  def.Decimals = dict.Format.Dec;
  def.Auto_Serial = dict.Auto_Number();
  def.Start_Num = dict.Start_Number;
  def.Prefix_Dict_Id = dict.Prefix_Dict_Id;
  def.Use_System_Prefix = dict.Use_System_Prefix;
  def.Segmented = dict.Format_Type == T_Format_Type::ftSegmented ? LOGIC_TRUE : LOGIC_FALSE;
  def.Data_Sec_Type = dict.User_Secured_Access_Type;
  const O_Segments& segments = dict.Format.Segments();
  // The braces fill T_Code_Segment_Def by position. Its last two fields have the same type, so
  // swapping them there would mix up their values here without a compile error.
  for (int i = 0; i < segments.Count(); ++i)
    if (const O_Segment* s = segments.Get_Segment(i))
      def.Segments.push_back({s->Related_Dict, s->Show_Type, s->Is_Additional, s->Auto_Serial});
  return def;
}

// Walks from the deepest level up: in {3, 0, 2} level 3 is filled, then level 2 is empty above it,
// which is refused. {3, 2, 0} passes, and so do levels that are all empty.
T_Result Check_Code_Levels(const std::array<int, Code_Format_Levels>& levels) {
  bool filled_below = false;
  for (int k = Code_Format_Levels; k >= 1; --k) {
    const bool filled = levels[static_cast<std::size_t>(k - 1)] > 0;
    if (!filled && filled_below) return EMPTY_MIDDLE_LEVEL;
    filled_below = filled_below || filled;
  }
  return 0;
}

// {3, 2, 4} with a separator gives 9 + 2 = 11; a single level has no separator to add.
int Code_Levels_Width(const std::array<int, Code_Format_Levels>& levels, bool separator) {
  const int n = Level_Count(levels);
  int width = 0;
  for (int k = 0; k < n; ++k) width += levels[static_cast<std::size_t>(k)];
  return width + (separator && n > 1 ? n - 1 : 0);
}

int Code_Segments_Width(std::string_view session_id, const std::vector<T_Code_Segment_Def>& segments,
                        bool separator) {
  int width = 0, parts = 0;
  for (const T_Code_Segment_Def& s : segments) {
    if (Trim_Text(s.Related_Dict).empty()) continue;
    ++parts;
    // A dictionary the session does not have adds no width, but it was already counted as a part
    // and so still brings its separator.
    if (const O_Dict* related = get_session_dict(session_id, Trim_Upper(s.Related_Dict)))
      width += related->Format.Length();
  }
  return width + (separator && parts > 1 ? parts - 1 : 0);
}

int Code_Format_Width(std::string_view session_id, const T_Code_Format_Def& def) {
  const bool separator = !Trim_Text(def.Separator).empty();
  return def.Segmented == LOGIC_TRUE ? Code_Segments_Width(session_id, def.Segments, separator)
                                     : Code_Levels_Width(def.Levels, separator);
}

// An entry with a maximum of 12 may still have codes of 20; one with a maximum of 30 may go up to
// 30.
int Code_Format_Max_Width(const O_Dict& dict) { return std::max(Code_Format_Min_Max_Width, dict.Max_Width()); }

T_Result Save_Code_Format(std::string_view session_id, O_Dict& dict, const T_Code_Format_Def& def) {
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  // A segmented definition does not use its levels, so a gap in them is no reason to refuse it.
  if (def.Segmented != LOGIC_TRUE)
    if (const T_Result r = Check_Code_Levels(def.Levels); r != 0) return r;
  const int width = Code_Format_Width(session_id, def);
  if (width > Code_Format_Max_Width(dict)) return CODE_TOO_WIDE;
  // The mask is measured trimmed, the way Apply stores it: 8 characters over a width of 6 are
  // refused.
  if (static_cast<int>(Text_Length(Trim_Text(def.Edit_Format))) > width) return MASK_TOO_LONG;
  // Stored codes were cut by the format in force: no new format may read them. A count that failed
  // tells nothing of them: the change waits, with the failure as its answer.
  long long stored = 0;
  // The overload with an out parameter is needed: the other answers 0 for a failed count, which
  // would look like an empty table.
  if (const T_Result counted = count_dict_records(session_id, &dict, stored); counted != 0) return counted;
  if (stored > 0) return CODE_HAS_DATA;

  const T_Entry_Snapshot before(dict);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // Runs only after the transaction has started, so the early return above has nothing to restore.
  Apply(session_id, dict, def, width);
  // The definition row goes under the module of the entry's table (the entry's own without one).
  const std::string module_id = dict.Table_Info() != nullptr && !dict.Table_Info()->Module_Id().empty()
                                    ? dict.Table_Info()->Module_Id()
                                    : dict.Module_Id;
  // Needs the segment list that Apply has emptied. The definition row follows only if the segments
  // were written.
  T_Result r = Write_Segments(session_id, dict, def);
  if (r == 0) r = save_dict_def(session_id, module_id, dict);
  if (r != 0) {
    work.Rollback(r);
    before.Restore(dict);
    return r;
  }
  // A refused commit also puts the entry back, or the session would go on with a format the
  // database did not accept.
  if (const int ended = work.Commit(); ended != 0) {
    before.Restore(dict);
    return ended;
  }
  // Columns are made outside the unit of work: some engines commit what runs before a change of a
  // table's shape.
  if (def.Segmented == LOGIC_TRUE) return add_related_dict_columns(session_id, dict.Id());
  return 0;
}

T_Voucher_Number_Def Read_Voucher_Number(const O_Dict& dict) {
  T_Voucher_Number_Def def;
  def.Width = dict.Format.Length();
  def.Pad_Zero = dict.Format.Pad_Zero;
  def.Auto_Type = Auto_Number_Type2Text(dict.Auto_Type);
  def.Start_Num = dict.Start_Number;
  def.Use_System_Prefix = dict.Use_System_Prefix;
  def.Use_User_Prefix = dict.user_prefix == T_dict_user_prefix_type::dupUser ? LOGIC_TRUE : LOGIC_FALSE;
  // A width left in an entry without a user prefix is shown as 0, as a save would store it.
  def.User_Width = dict.user_prefix == T_dict_user_prefix_type::dupUser ? dict.user_prefix_width : 0;
  def.Prefix_Dict_Id = dict.Prefix_Dict_Id;
  return def;
}

// Works like Save_Code_Format but writes the definition row alone. Caption, separator, mask and
// segments are not set here.
T_Result Save_Voucher_Number(std::string_view session_id, O_Dict& dict, const T_Voucher_Number_Def& def) {
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  // Stored documents were numbered by the rule in force (a failed count refuses as above).
  long long stored = 0;
  if (const T_Result counted = count_dict_records(session_id, &dict, stored); counted != 0) return counted;
  if (stored > 0) return CODE_HAS_DATA;

  const T_Entry_Snapshot before(dict);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // All other levels are 0, so Put_Levels makes a single level; a width of 0 or less becomes 1.
  std::array<int, Code_Format_Levels> levels{};
  levels[0] = std::max(1, def.Width);
  Put_Levels(dict.Format, levels);
  dict.Format.Pad_Zero = def.Pad_Zero == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  dict.Auto_Type = Text2Auto_Number_Type(def.Auto_Type);
  dict.Start_Number = Trim_Text(def.Start_Num);
  dict.Use_System_Prefix = def.Use_System_Prefix == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  const bool user = def.Use_User_Prefix == LOGIC_TRUE;
  dict.user_prefix = user ? T_dict_user_prefix_type::dupUser : T_dict_user_prefix_type::dupNone;
  dict.user_prefix_width = user ? std::max(0, def.User_Width) : 0;
  dict.Prefix_Dict_Id = Trim_Upper(def.Prefix_Dict_Id);
  dict.Prefix_Dict(dict.Prefix_Dict_Id.empty() ? nullptr : get_session_dict(session_id, dict.Prefix_Dict_Id));
  // The same choice of module as in Save_Code_Format; the two have to agree, since both write the
  // entry's definition row.
  const std::string module_id = dict.Table_Info() != nullptr && !dict.Table_Info()->Module_Id().empty()
                                    ? dict.Table_Info()->Module_Id()
                                    : dict.Module_Id;
  if (const T_Result r = save_dict_def(session_id, module_id, dict); r != 0) {
    work.Rollback(r);
    before.Restore(dict);
    return r;
  }
  if (const int ended = work.Commit(); ended != 0) {
    before.Restore(dict);
    return ended;
  }
  return 0;
}

}  // namespace zyl
