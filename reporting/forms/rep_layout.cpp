/*
 * Applies an INI layout file to the report held by a report form, and composes the names of layout
 * and criteria files. The loader walks the sections once in file order and picks a reader by
 * section name or SEC_TYPE; most readers pass the present value as the default, so a missing key
 * changes nothing. A section can only build on what the form or earlier sections made, so a new
 * table has to stand before its groups and columns. Statements go into queries the form holds, and
 * the bands keep pointers to them.
 */
#include "reporting/forms/rep_layout.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "database/query.h"
#include "foundation/basic_session.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/text.h"
#include "reporting/forms/ro_form.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl {

namespace {

// The lines of the key as one read-only statement into the query; a refused statement is logged and
// leaves the query as it was.
void Read_Query(std::string_view session_id, const O_Ini_Section& section, std::string_view tag, O_Query& query) {
  const T_Strings lines = section.ReadStringList(tag);
  // Without the key the query keeps the statement it has, and Read_Only_Required is not touched
  // either: the flag is set only together with an accepted statement.
  if (lines.empty()) return;
  const std::string sql = Read_Only_Select(lines);
  if (sql.empty()) {
    Log_Error(session_id, "Report layout: the statement of [" + section.Name + "] " + std::string(tag) +
                              " is not one read-only SELECT and is ignored.");
    return;
  }
  // The accepted text replaces all earlier lines, so nothing of a former statement is left to run
  // along with it.
  query.SQL = {sql};
  // The engine judges it again when it is prepared.
  query.Read_Only_Required = true;
}

// `height` applies only to a band made here. A band the form already has keeps its own height,
// which the caller then offers as the default for HEIGHT.
template <typename Band>
Band* Get_Or_Add_Band(O_CustomReport& report, Band* found, std::string_view name, int height) {
  if (found) return found;
  Band* band = report.Add_Band<Band>(name);
  band->Height = height;
  return band;
}

// Expects `type` trimmed and upper-cased. An unknown or empty type adds nothing to the band and
// gives null, and the caller then passes over the section.
O_Rep_Custom_Item* New_Item(O_BLOCK& band, const std::string& id, const std::string& type, O_ROForm& form) {
  O_Rep_Custom_Item* item = nullptr;
  if (type == "ID") item = band.Add_Item<O_ID_Item>(id);
  else if (type == "TEXT") item = band.Add_Item<O_Text_Item>(id);
  else if (type == "NUM") item = band.Add_Item<O_Num_Item>(id);
  else if (type == "DATE") item = band.Add_Item<O_Date_Item>(id);
  else if (type == "IMAGE") item = band.Add_Item<O_Picture_Item>(id);
  else if (type == "LINE") item = band.Add_Item<O_Line_Item>(id);
  if (!item) return nullptr;
  // These are the defaults Read_Item falls back on: a new item whose section gives only LEFT=50
  // ends at left 50, top 0, 120 wide and 20 high.
  item->Left = 0;
  item->Top = 0;
  item->Height = 20;
  item->Width = 120;
  item->Cap_Width = 0;
  // Both handlers hold the form by reference, so the form has to outlive every call the report
  // makes to them.
  item->Get_Item_Data_Arab_Event = [&form](O_Rep_Custom_Item& i, O_Value& v) { form.user_item_arabic_Value_Event(i, v); };
  item->Get_Item_Data_Latin_Event = [&form](O_Rep_Custom_Item& i, O_Value& v) { form.user_item_latin_Value_Event(i, v); };
  return item;
}

// Shared by band items, table columns and groups. The common keys are read first, then the casts
// pick out what the actual class can take, so a key that does not suit the item is ignored.
void Read_Item(const O_Ini_Section& s, O_Rep_Custom_Item& item) {
  item.Left = static_cast<int>(s.ReadInteger("LEFT", item.Left));
  item.Top = static_cast<int>(s.ReadInteger("TOP", item.Top));
  item.Height = static_cast<int>(s.ReadInteger("HEIGHT", item.Height));
  item.Width = static_cast<int>(s.ReadInteger("WIDTH", item.Width));
  item.Cap_Width = static_cast<std::int32_t>(s.ReadInteger("CAPTION_WIDTH", item.Cap_Width));
  item.F_Dict_Id = s.ReadString("DICT_ID", item.F_Dict_Id);
  item.Caption.Assign(s.ReadString("ACAPTION", item.Caption.AText()), s.ReadString("LCAPTION", item.Caption.LText()));
  // The codes are 0 for L, 2 for C and 1 for any other text, so "R" gives 1. An absent or blank
  // ALIGN leaves the alignment alone.
  if (const std::string align = Upper_Text(Trim_Text(s.ReadString("ALIGN", ""))); !align.empty())
    item.Alignment = align == "L" ? 0 : align == "C" ? 2 : 1;
  auto* rep_item = dynamic_cast<O_Rep_Item*>(&item);
  if (!rep_item) return;
  // Each read takes the previous result as its default, so the last key present wins: FLD_NAME=A
  // with FLD_ANAME=B gives B, and FLD_NAME=A alone gives A.
  std::string arab = rep_item->Fld_Name_Arab;
  for (const char* key : {"FLD_NAME", "FLD_NAME_ARAB", "FLD_ANAME"}) arab = s.ReadString(key, arab);
  // FLD_LNAME goes before FLD_NAME_LATIN. When neither is given, the Arabic field serves both
  // languages.
  std::string latin = s.ReadString("FLD_LNAME", s.ReadString("FLD_NAME_LATIN", ""));
  rep_item->Fld_Name_Arab = arab;
  rep_item->Fld_Name_Latin = latin.empty() ? arab : latin;
  if (auto* value = dynamic_cast<O_Rep_Value_Item*>(&item)) value->Control_Id = s.ReadString("CONTROL_ID", value->Control_Id);
  if (auto* num = dynamic_cast<O_Num_Item*>(&item)) {
    num->Calculated = s.ReadLogic("CALCULATED", num->Calculated);
    num->Calc_Exp = s.ReadString("CALC_EXP", num->Calc_Exp);
    // The default -1 stands for "not given", so DECIMALS=0 still counts as a choice. An explicit
    // count also drops the dictionary id, including one just read from DICT_ID, so this has to
    // stay after that read.
    if (const long long decimals = s.ReadInteger("DECIMALS", -1); decimals >= 0) {
      num->Decimals = static_cast<int>(decimals);
      num->F_Dict_Id.clear();
    }
  }
  // The picture item itself loads only from the program's or the session's data folder.
  if (auto* picture = dynamic_cast<O_Picture_Item*>(&item))
    if (const std::string file = s.ReadString("FILE_NAME", ""); !file.empty()) picture->FileName(file);
}

// The report's table of that id (names compared upper-cased); a new one when asked and missing.
// A table the file makes is a grouped one when a group of the file names it as its parent.
o_rep_table_abs* Table_By_Id(O_CustomReport& report, const std::string& id, bool create, O_ROForm* form = nullptr,
                             bool grouped = false) {
  // An empty id neither matches an unnamed table nor makes one, even with `create` set.
  if (id.empty()) return nullptr;
  // A table found here is returned as it is: `grouped`, the starting sizes and the handlers below
  // apply only to a table made by this call. `id` has to come upper-cased, as only the table's
  // name is converted.
  for (int b = 0; b < report.Band_Count(); ++b)
    if (auto* table = dynamic_cast<o_rep_table_abs*>(report.Get_Band(b)); table && Upper_Text(table->Name) == id)
      return table;
  if (!create) return nullptr;
  // The class is settled here for good. Read_Group casts its parent to o_rep_table, so a table
  // made as the plain kind could not take groups later.
  o_rep_table_abs* table =
      grouped ? static_cast<o_rep_table_abs*>(report.Add_Band<o_rep_table>(id)) : report.Add_Band<o_rep_table_abs>(id);
  table->Height = 500;
  table->Row_Height_Value = 15;
  table->Header_Height_Value = 35;
  if (form != nullptr) {
    // The handlers keep plain pointers to the form and the table, so both must still exist when
    // the report runs. On opening, the two assign calls work on the same record, one after the
    // other.
    table->Before_Print_Row = [form](T_Logic& result) { form->user_befor_print_Row(result); };
    table->On_open_Query_Flds = [form, table](O_Flds& record) {
      form->assign_query_params_flds(*table, record);
      form->assign_open_query_params_flds(*table, record);
    };
  }
  return table;
}

// The tables the file's groups name as their parents.
std::vector<std::string> Grouped_Tables(const O_Ini_File& ini) {
  // Collected before the main loop because a table's class is chosen at its own section, while its
  // groups come later in the file. Repeated or empty parents may be in the list, as it is only
  // searched for a name.
  std::vector<std::string> ids;
  for (int i = 0; i < ini.Sections.count(); ++i) {
    const O_Ini_Section& s = *ini.Sections.Get_Item(i);
    if (Upper_Text(Trim_Text(s.ReadString("SEC_TYPE", ""))) == "TABLE_GRP")
      ids.push_back(Upper_Text(Trim_Text(s.ReadString("ITEM_PARENT", ""))));
  }
  return ids;
}

// An item's or column's own statement (its SQL lines), for the form's hooks to run; a user column
// (REP_USER_TYPE) runs its statement itself.
void Read_Own_Query(std::string_view sid, const O_Ini_Section& s, std::string_view kind, const std::string& id,
                    O_ROForm& form) {
  // The form is asked for an own query only when the section has SQL lines. The kind ("COL" or
  // "ITEM") goes along with the id, so a column and a band item of the same name are told apart in
  // the request.
  if (!Trim_Text(s.ReadString("REP_USER_TYPE", "")).empty() || s.ReadStringList("SQL").empty()) return;
  Read_Query(sid, s, "SQL", form.Layout_Own_Query(kind, id));
}

// Uses the same codes as ALIGN in Read_Item, for header and footer alignment: with `current` 2, an
// empty text gives 2, " l " gives 0 and "R" gives 1.
int Alignment_Of(const std::string& text, int current) {
  const std::string a = Upper_Text(Trim_Text(text));
  if (a.empty()) return current;
  return a == "L" ? 0 : a == "C" ? 2 : 1;
}

void Read_Table(std::string_view sid, const O_Ini_Section& s, o_rep_table_abs& table, O_ROForm& form) {
  // The query belongs to the form and the table keeps only its address, so it must live as long as
  // the table reads from it.
  O_Query& query = form.Layout_Table_Query(table.Name, "SQL_TABLE");
  Read_Query(sid, s, "SQL_TABLE", query);
  // Without a statement the table stays on the query it had, so a layout may change only the sizes
  // and lines of a table the form built.
  if (!query.SQL.empty()) table.Query = &query;
  // The table's second statement (its row query), run by the form before each row.
  Read_Query(sid, s, "SQL_ROW", form.Layout_Table_Query(table.Name, "SQL_ROW"));
  table.Height = static_cast<int>(s.ReadInteger("HEIGHT", table.Height));
  table.Row_Height_Value = static_cast<int>(s.ReadInteger("ROW_HEIGHT", table.Row_Height_Value));
  table.Header_Height_Value = static_cast<int>(s.ReadInteger("HEADER_HEIGHT", table.Header_Height_Value));
  table.Header_Draw = s.ReadLogic("HEADER_DRAW", table.Header_Draw);
  table.Footer_Draw = s.ReadLogic("FOOTER_DRAW", table.Footer_Draw);
  table.Group_Footer_Draw = s.ReadLogic("GRP_FOOTER_DRAW", table.Group_Footer_Draw);
  table.Rep_Footer_Draw = s.ReadLogic("REP_FOOTER_DRAW", table.Rep_Footer_Draw);
  table.F_Hor_Lines = s.ReadLogic("HOR_LINE", table.F_Hor_Lines);
  table.Ver_Lines = s.ReadLogic("VER_LINE", table.Ver_Lines);
}

void Read_Column(const O_Ini_Section& s, o_rep_table_abs& table, const std::string& section_name, O_ROForm& form) {
  // CTRL, when present, names the column in place of the section, so a section's name may differ
  // from the id of the column it describes.
  const std::string id = Upper_Text(Trim_Text(s.ReadString("CTRL", section_name)));
  O_Rep_Column* column = table.Column(id);
  // Remembers whether the layout made the column. One that already stood in the table only has its
  // properties adjusted and keeps its own value handlers and field link.
  const bool made = column == nullptr;
  if (!column) column = table.Create_Column(id, Text2Ctrl_Type(Upper_Text(Trim_Text(s.ReadString("ITEM_TYPE", "TEXT")))));
  if (!column) return;
  // Comes before the block below, which looks at the field name this call has just read.
  Read_Item(s, *column);
  if (made) {
    Read_Own_Query(form.session_id(), s, "COL", column->Name, form);
    column->Col_Value_Arabic_Event = [&form](O_Rep_Column& c, O_Value& v, int row) { form.user_col_arabic_Value_Event(c, v, row); };
    column->Col_Value_Latin_Event = [&form](O_Rep_Column& c, O_Value& v, int row) { form.user_col_latin_Value_Event(c, v, row); };
    // A column named after a criteria control takes its value from the form, not from a field.
    if (const std::string ctrl = Trim_Text(column->Fld_Name_Arab); !ctrl.empty() && form.Get_Control_Of(ctrl) != nullptr) {
      // The link is stored under the column's name, with the control id taken from the field name;
      // only then are both field names emptied.
      form.add_ctrl_fld_name_data(column->Name, ctrl);
      column->Fld_Name_Arab.clear();
      column->Fld_Name_Latin.clear();
    }
  }
  column->Line_No = static_cast<int>(s.ReadInteger("LINE_NO", column->Line_No));
  column->Column_Order(static_cast<std::int32_t>(s.ReadInteger("ORDER", column->Column_Order())));
  column->Master_Column_Id = s.ReadString("MASTER_COL", column->Master_Column_Id);
  column->Header_Alignment(Alignment_Of(s.ReadString("HEADER_ALIGN", ""), column->Header_Alignment()));
  column->Footer_Alignment(Alignment_Of(s.ReadString("FOOTER_ALIGN", ""), column->Footer_Alignment()));
  column->Group_Footer_Draw = s.ReadLogic("GRP_FOOTER_DRAW", column->Group_Footer_Draw);
  column->Footer_Draw = s.ReadLogic("FOOTER_DRAW", column->Footer_Draw);
  column->Accum = s.ReadLogic("ACCUMLATED", column->Accum);
  column->Summed = s.ReadLogic("SUMMED", column->Summed);
  column->Prn_Rep_Sum = s.ReadLogic("PRN_REP_SUM", column->Prn_Rep_Sum);
  table.add_user_rep_col_from_ini(s, column->Name);
  // Sorted after each column because ORDER may just have changed, so the table is in order after
  // any section and needs no final pass.
  table.Sort_Columns();
}

// A group of a grouped table: the group of that id, else a new one on its ITEM_PARENT table; only a
// grouped table holds groups, so a group of any other table (or none) is skipped.
void Read_Group(const O_Ini_Section& s, O_CustomReport& report, const std::string& name, O_ROForm& form) {
  O_Rep_Group* group = nullptr;
  // Looks through every grouped table, so a group id has to be unique in the whole report: a
  // section with a known id adjusts that group, whatever its ITEM_PARENT says.
  for (int b = 0; b < report.Band_Count() && group == nullptr; ++b)
    if (auto* table = dynamic_cast<o_rep_table*>(report.Get_Band(b))) group = table->Get_Group_By_Id(name);
  if (group == nullptr) {
    // The parent is only looked up, never made. A missing table and one of the plain kind both end
    // as null after the cast, so a single test covers them.
    auto* table = dynamic_cast<o_rep_table*>(
        Table_By_Id(report, Upper_Text(Trim_Text(s.ReadString("ITEM_PARENT", ""))), false));
    if (table == nullptr) {
      Log_Error(form.session_id(), "Report layout: the group [" + s.Name + "] names no grouped table and is skipped.");
      return;
    }
    group = table->Add_Group(name);
    // The group's key and header texts are the form's to give.
    group->Group_Print_Event = [&form, group](O_Query*, O_Flds& record) { form.Grp_check_event(*group, record); };
    group->Get_Item_Data_Arab_Event = [&form](O_Rep_Custom_Item& g, O_Value& v) { form.get_grp_Arabic_caption(g, v); };
    group->Get_Item_Data_Latin_Event = [&form](O_Rep_Custom_Item& g, O_Value& v) { form.get_grp_Latin_caption(g, v); };
  }
  // Has to come before the form is told of the group's fields, since the next call passes on the
  // names read here.
  Read_Item(s, *group);
  form.add_grp_fld_name_data(name, group->Fld_Name_Arab, group->Fld_Name_Latin);
  // Passed on at each reading, as an empty text when the key is absent.
  form.add_grp_print_data(name, s.ReadString("GRP_PRINT_FLDS", ""));
  group->skip_fld_names = s.ReadString("SKIP_FLD_NAMES", group->skip_fld_names);
  group->Footer_Draw = s.ReadLogic("FOOTER_DRAW", group->Footer_Draw);
}

}  // namespace

// For the form SALES and the company 01 this gives "INI/SALES_01.FRM".
std::string Form_Layout_File_Name(std::string_view session_id, std::string_view form_name) {
  return "INI/" + std::string(form_name) + "_" + get_session_comp_id(session_id) + ".FRM";
}

std::string Get_Rep_Query_Base_Name(std::string_view session_id, std::string_view name) {
  return "Q_" + std::string(name) + "_" + get_session_comp_id(session_id);
}

// With the name SALES, the company 01 and the suffix 2 the result is "Q_SALES_01_2". An empty
// suffix still leaves the closing underscore, so that is not the same as the base name.
std::string Get_Rep_Query_Name(std::string_view session_id, std::string_view name, std::string_view suffix) {
  return Get_Rep_Query_Base_Name(session_id, name) + "_" + std::string(suffix);
}

std::string Get_Rep_Layout_Base_Name(std::string_view session_id, std::string_view name) {
  return "R_" + std::string(name) + "_" + get_session_comp_id(session_id);
}

std::string Get_Rep_Layout_Name(std::string_view session_id, std::string_view name, std::string_view suffix) {
  return Get_Rep_Layout_Base_Name(session_id, name) + "_" + std::string(suffix);
}

// The session path is joined to "UREP/" with nothing between them, so it has to bring its own
// closing separator.
std::string Get_URQ_File_Path(std::string_view session_id, std::string_view name, std::string_view suffix) {
  return get_session_path(session_id) + "UREP/" + Get_Rep_Query_Name(session_id, name, suffix) + ".URQ";
}

std::string Get_URP_File_Path(std::string_view session_id, std::string_view name, std::string_view suffix) {
  return get_session_path(session_id) + "UREP/" + Get_Rep_Layout_Name(session_id, name, suffix) + ".URP";
}

// "0" comes back before the report is touched. Once the file is read the answer is "1", even when
// sections were skipped or statements refused; those refusals show only in the log.
T_Logic Load_Rep_Layout_From_Ini(std::string_view file_name, O_ROForm& form) {
  const std::string sid = form.session_id();
  const std::string path = Layout_File_Path(sid, file_name);
  if (path.empty() || !std::filesystem::is_regular_file(path)) return LOGIC_FALSE;
  // A layout that is a link out of the data location is not read: its statements would be someone
  // else's.
  if (!File_Inside_Folder(get_session_path(sid), path)) {
    Log_Error(sid, "Report layout " + path + " leads out of the data location and is not read.");
    return LOGIC_FALSE;
  }
  O_Ini_File ini(path);
  O_CustomReport& report = form.Get_Report();
  const std::vector<std::string> grouped = Grouped_Tables(ini);
  for (int i = 0; i < ini.Sections.count(); ++i) {
    const O_Ini_Section& s = *ini.Sections.Get_Item(i);
    // Section names and types are trimmed and upper-cased before they are compared, so " main "
    // counts as MAIN and ids meet the upper-cased table names.
    const std::string name = Upper_Text(Trim_Text(s.Name));
    const std::string type = Upper_Text(Trim_Text(s.ReadString("SEC_TYPE", "")));
    if (name == "MAIN") {
      report.ReportWidth = static_cast<int>(s.ReadInteger("WIDTH", report.ReportWidth));
      report.Print_Date = s.ReadLogic("PRINT_DATE", report.Print_Date);
      report.Print_Time = s.ReadLogic("PRINT_TIME", report.Print_Time);
      report.Print_User = s.ReadLogic("PRINT_USER", report.Print_User);
      report.Print_PageNo = s.ReadLogic("PRINT_PAGE_NO", report.Print_PageNo);
      report.Print_System = s.ReadLogic("PRINT_SYSTEM", report.Print_System);
      report.Print_Customer = s.ReadLogic("PRINT_CUSTOMER", report.Print_Customer);
      report.Print_comp_logo = s.ReadLogic("PRINT_LOGO", report.Print_comp_logo);
      report.logo_coordinate.left = static_cast<int>(s.ReadInteger("LOGO_LEF", report.logo_coordinate.left));
      report.logo_coordinate.top = static_cast<int>(s.ReadInteger("LOGO_TOP", report.logo_coordinate.top));
      report.logo_coordinate.width = static_cast<int>(s.ReadInteger("LOGO_WIDTH", report.logo_coordinate.width));
      report.logo_coordinate.height = static_cast<int>(s.ReadInteger("LOGO_HEIGHT", report.logo_coordinate.height));
      O_Query& query = form.Layout_Query();
      Read_Query(sid, s, "SQL", query);
      // Nothing is relinked when the report already reads the layout's query, as after a second
      // load on the same form.
      if (!query.SQL.empty() && report.Query != &query) {
        // The bands that read the report's query read the layout's from now on.
        O_Query* old = report.Query;
        // The bands are compared with the former query: one with a query of its own keeps it, and
        // when the report had none, the bands without a query receive the layout's.
        report.Query = &query;
        for (int b = 0; b < report.Band_Count(); ++b)
          if (report.Get_Band(b)->Query == old) report.Get_Band(b)->Query = &query;
      }
      continue;
    }
    if (name == "REP_HEADER" || type == "REP_HEADER") {
      O_PageHeader* band = Get_Or_Add_Band(report, report.PagehCtrl(), "REP_HEADER", 300);
      band->Height = static_cast<int>(s.ReadInteger("HEIGHT", band->Height));
      // A band without a query takes the report's present one. Should MAIN stand later in the
      // file, its relinking still reaches this band, because the band then holds the former query.
      if (!band->Query) band->Query = report.Query;
      continue;
    }
    if (name == "REP_FOOTER" || type == "REP_FOOTER") {
      O_PageFooter* band = Get_Or_Add_Band(report, report.PageFCtrl(), "REP_FOOTER", 300);
      band->Height = static_cast<int>(s.ReadInteger("HEIGHT", band->Height));
      if (!band->Query) band->Query = report.Query;
      continue;
    }
    if (type == "REP_TABLE") {
      // Matters only when the table is still to be made; a table the form already has keeps its
      // class.
      const bool has_groups = std::find(grouped.begin(), grouped.end(), name) != grouped.end();
      if (o_rep_table_abs* table = Table_By_Id(report, name, true, &form, has_groups)) Read_Table(sid, s, *table, form);
      continue;
    }
    if (type == "TABLE_GRP") {
      Read_Group(s, report, name, form);
      continue;
    }
    // What is left is a band item or a table column, told apart by the parent. A section with
    // neither ITEM_PARENT nor TABLE_NAME finds no table and is passed over.
    const std::string parent = Upper_Text(Trim_Text(s.ReadString("ITEM_PARENT", "")));
    if (parent != "REP_HEADER" && parent != "REP_FOOTER") {
      // A column of its table (TABLE_NAME, else the parent); a column whose table is missing is skipped.
      // A user column's TABLE_NAME names the table it looks its value up in: when that is no table of
      // the report, the column belongs to its parent.
      const std::string table_id = Upper_Text(Trim_Text(s.ReadString("TABLE_NAME", "")));
      o_rep_table_abs* table = Table_By_Id(report, table_id.empty() ? parent : table_id, false);
      if (!table && !table_id.empty() && !Trim_Text(s.ReadString("REP_USER_TYPE", "")).empty())
        table = Table_By_Id(report, parent, false);
      if (table) Read_Column(s, *table, name, form);
      continue;
    }
    O_BLOCK* band = parent == "REP_HEADER" ? static_cast<O_BLOCK*>(report.PagehCtrl())
                                           : static_cast<O_BLOCK*>(report.PageFCtrl());
    // Items do not make their band. When the form has no header, an item placed before the
    // REP_HEADER section is dropped.
    if (!band) continue;
    O_Rep_Custom_Item* item = band->get_rep_item(name);
    if (!item) {
      // The own statement is read only for an item made here; one the form already has is just
      // adjusted by Read_Item.
      item = New_Item(*band, name, Upper_Text(Trim_Text(s.ReadString("ITEM_TYPE", ""))), form);
      if (item) Read_Own_Query(sid, s, "ITEM", item->Name, form);
    }
    if (item) Read_Item(s, *item);
  }
  return LOGIC_TRUE;
}

}  // namespace zyl
