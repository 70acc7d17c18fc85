/*
 * Builds the lookup windows in which a user finds a ledger code, working from a list of column
 * descriptions. The shared constructor turns that list into a grid with search fields, makes the
 * first column both the row key and the sort field, and links the form to its table. Some derived
 * constructors then put display handlers on columns that store a flag or a group number; a handler
 * reads the code of the same row before it chooses a text. Activation looks the table up again if
 * construction did not find it, and the accounts form may first drop its reference number column.
 */
#include "ledger/gl_search_forms.h"

#include "database/table_registry.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "grids/search_grid.h"
#include "ledger/gl_params.h"
#include "ledger/gl_tables.h"

namespace zyl {

// Value and code are trimmed first, so padding does not change the outcome. With Set_Value "0" and
// Set_When_Equal false, a stored "1" or "2" differs and gives the set text, while "0" gives the
// other text.
std::string Flag_Display_Text(const T_Flag_Texts& texts, std::string_view value, std::string_view code,
                              T_Language language) {
  // A row without a code (the grid's blank row) says nothing; nor do interface languages other than
  // the two the texts are written in.
  if (Trim_Text(code).empty()) return {};
  if (language != T_Language::ARABIC && language != T_Language::LATIN) return {};
  const bool equal = Trim_Text(value) == texts.Set_Value;
  const bool set = texts.Set_When_Equal ? equal : !equal;
  if (language == T_Language::ARABIC) return set ? texts.Set_AText : texts.Other_AText;
  return set ? texts.Set_LText : texts.Other_LText;
}

// The first entry of cols must be the code, because its id and field become the row key and the
// sort order below. The grid and its columns are complete when this returns, so a derived
// constructor can go on to use Col and Flag_Column.
TGL_Search_Form::TGL_Search_Form(platform::Component* owner, std::string_view id, std::string_view acaption,
                                 std::string_view lcaption, std::string_view table, const std::vector<T_Col>& cols)
    : O_Query_Search_Form(owner), f_table(table) {
  auto* prop = new O_SFrmProp(this);
  prop->Id(id);
  Confirm_Close(LOGIC_FALSE);
  // The title the window takes when the form starts is its property component's.
  prop->Caption().Assign(acaption, lcaption);
  Title().Assign(acaption, lcaption);
  f_grid = new O_Query_Search_Grid(this);
  f_grid->set_name("QUERY_SEARCH_GRID");
  f_grid->set_parent(this);
  int order = 0, width = 0;
  for (const T_Col& c : cols) {
    // The code column is a plain edit even when its entry has Number set; the flag counts from the
    // second column on.
    const T_Control_Type kind = order == 0 ? T_Control_Type::IS_EDIT
                                : c.Number  ? T_Control_Type::IS_NUM_EDIT
                                            : T_Control_Type::IS_TEXT_EDIT;
    O_Column* col = f_grid->Add_column(c.Id, kind);
    col->Order(order++);
    col->Col_Width(c.Width);
    col->Caption().Assign(c.ACaption, c.LCaption);
    // One field serves both languages when LFld is empty, as for GL_AC_ID. Otherwise the column
    // has a field per language, as AC_NAME has ANAME and LNAME.
    if (c.LFld.empty()) {
      col->Single_Value(LOGIC_TRUE);
      col->Fld_Name(c.AFld);
    } else {
      col->Single_Value(LOGIC_FALSE);
      col->Fld_Name_Arab(c.AFld);
      col->Fld_Name_Latin(c.LFld);
    }
    width += c.Width;
  }
  // The code is what a choice hands back, and the order of the list.
  if (!cols.empty()) {
    f_grid->Row_Key_Col_Id = cols.front().Id;
    f_grid->SQL_Order = cols.front().AFld;
  }
  // The filter fields stand in the 22 pixels above the grid.
  create_search_ctrls(LOGIC_TRUE);
  const int top = O_Custom_Bar::kHeight + 5 + 22;
  // The column widths size the window. The account columns add up to 730, giving a client width of
  // 770 and a grid of 760; the two document columns give 350 + 40 = 390, so the minimum of 520
  // applies.
  width = std::max(width + 40, 520);
  f_grid->set_bounds(5, top, width - 10, 360);
  f_grid->Height_In_Rows(15);
  set_client_size(width, top + 370);
  // A table that is not registered yet is no failure here; Activate_Form tries again by the name
  // kept in f_table.
  if (O_Table_Info* info = Registered_Table_By_Name(f_table)) Master_Table_Info(info);
}

// The result can be null for an id that is not in the grid, which is why the callers that
// configure a column test it first.
O_Column* TGL_Search_Form::Col(std::string_view id) const { return f_grid->get_column_by_id(id); }

// Replaces what the column displays with one of the texts. An unknown column id is ignored, and
// calling it again for a column replaces the earlier handler.
void TGL_Search_Form::Flag_Column(std::string_view col_id, T_Flag_Texts texts) {
  O_Column* col = Col(col_id);
  if (!col) return;
  // The key column's id is copied into the handler, so it must be set before this call; the base
  // constructor does that.
  const std::string code_id = f_grid->Row_Key_Col_Id;
  // The handler owns its copy of the texts, since it outlives this call. Key column and language
  // are read at each display, so a later change of language shows without setting the handler
  // again.
  col->On_Display = [this, texts = std::move(texts), code_id](O_Column&, int row, O_Value& value) {
    O_Column* code = Col(code_id);
    const std::string key = code ? code->Get_AsText(row) : std::string();
    value.Data_Type(T_Data_Type::IS_TEXT);
    value.AsText(Flag_Display_Text(texts, value.AsText(), key, Language()));
  };
}

// The table is looked up before the base class activates the form, so that activation already
// finds it. If the name is still unknown, the form goes on without table information.
T_Result TGL_Search_Form::Activate_Form() {
  if (Master_Table_Info() == nullptr)
    if (O_Table_Info* info = Registered_Table_By_Name(f_table)) Master_Table_Info(info);
  return O_Query_Search_Form::Activate_Form();
}

// ---------------------------------------------------------------------------------------------
// Accounts

TS_GL_AC::TS_GL_AC(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_AC", "البحث عن حساب", "Accounts Search", "ACC_TABLE",
                      {{"GL_AC_ID", "GL_AC_ID", "", "رقم الحساب", "Account No.", 110},
                       {"AC_NAME", "ANAME", "LNAME", "إسم الحساب", "Account Name", 200},
                       {"AC_GRP", "AC_GRP", "", "المجموعة", "Group", 80},
                       {"DETAILED", "DETAILED", "", "النوع", "Type", 70},
                       {"LNK2WHL_NO", "LNK2WHL_NO", "", "له رقم تحليلى", "Has Analytical No", 120},
                       {"CURR_ID", "CURR_ID", "", "العملة", "Currency", 60},
                       {"GL_AC_REF_NO", "GL_AC_REF_NO", "", "الرقم المرجعى", "Ref. No", 90}}) {
  // The group by its name (the four groups of the chart).
  if (O_Column* col = Col("AC_GRP"))
    col->On_Display = [this](O_Column&, int row, O_Value& value) {
      // Four values do not fit the two-way flag texts, so this column has its own handler. A
      // stored "2" shows as "Revenues" in Latin; a value outside the table, or a row without an
      // account number, shows nothing.
      static const struct {
        const char* value;
        const char* atext;
        const char* ltext;
      } groups[] = {{"0", "أصول", "Assets"},
                    {"1", "خصوم", "Liabilities"},
                    {"2", "إيرادات", "Revenues"},
                    {"3", "مصروفات", "Expenses"}};
      const std::string stored = Trim_Text(value.AsText());
      std::string shown;
      if (!Trim_Text(Col("GL_AC_ID")->Get_AsText(row)).empty())
        for (const auto& g : groups)
          if (stored == g.value)
            shown = Language() == T_Language::ARABIC ? g.atext : Language() == T_Language::LATIN ? g.ltext : "";
      value.Data_Type(T_Data_Type::IS_TEXT);
      value.AsText(shown);
    };
  // Equality is the test here, so an empty or unexpected value reads as a summary account.
  Flag_Column("DETAILED", {.Set_Value = "1", .Set_AText = "تفصيلي", .Set_LText = "Detailed",
                           .Other_AText = "إجمالي", .Other_LText = "Summary"});
  Flag_Column("LNK2WHL_NO", {.Set_Value = "1", .Set_AText = "نعم", .Set_LText = "Yes",
                             .Other_AText = "لا", .Other_LText = "No"});
}

// The parameter is read at activation, when the form has its session, and the grid is adjusted
// before the base class goes on.
T_Result TS_GL_AC::Activate_Form() {
  // The reference number only where the company uses account reference numbers.
  if (!Get_GL_Params(session_id()).Flag("GL_USE_AC_REF_NO"))
    if (O_Column* col = Col("GL_AC_REF_NO")) {
      // The column loses its field as well as its place on screen, so it no longer names
      // GL_AC_REF_NO. Both the starting and the current mode are set to hidden.
      col->Fld_Name("");
      col->Start_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
      col->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
      Grid().Adjust_Grid();
    }
  return TGL_Search_Form::Activate_Form();
}

// ---------------------------------------------------------------------------------------------
// Cost centres, activities, analytical numbers, currencies, document types

TS_GL_CC::TS_GL_CC(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_CC", "البحث عن مركز تكلفة", "Cost Centers Search", "CC_TABLE",
                      {{"CC_ID", "CC_ID", "", "رقم مركز التكلفة", "Cost Center ID", 120},
                       {"CC_NAME", "ASHORT", "LSHORT", "إسم مركز التكلفة", "Cost Center Name", 220},
                       {"HELD", "HELD", "", "الحالة", "Status", 70},
                       {"DETAILED", "DETAILED", "", "النوع", "Type", 80}}) {
  // Anything other than "0" counts as held, so an empty status shows as held too.
  Flag_Column("HELD", {.Set_Value = "0", .Set_When_Equal = false, .Set_AText = "موقوف", .Set_LText = "HOLD",
                       .Other_AText = "يعمل", .Other_LText = "ACTIVE"});
  Flag_Column("DETAILED", {.Set_Value = "0", .Set_When_Equal = false, .Set_AText = "تفصيلي",
                           .Set_LText = "DETAILED", .Other_AText = "إجمــالى", .Other_LText = "SUMMARY"});
}

TS_GL_PRJ::TS_GL_PRJ(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_PRJ", "البحث عن نشاط", "Activities Search", "PRJ_TABLE",
                      {{"PRJ_ID", "PRJ_ID", "", "رقم النشاط", "Activity ID", 120},
                       {"PRJ_NAME", "ASHORT", "LSHORT", "إسم النشاط", "Activity Name", 220},
                       {"HELD", "HELD", "", "الحالة", "Status", 70},
                       {"DETAILED", "DETAILED", "", "النوع", "Type", 80}}) {
  Flag_Column("HELD", {.Set_Value = "0", .Set_When_Equal = false, .Set_AText = "موقوف", .Set_LText = "Held",
                       .Other_AText = "يعمل", .Other_LText = "Active"});
  // This test is not the one the cost centres use for the same field name: a stored "2" is a
  // summary here but detailed there. Keep the two apart when sharing code.
  Flag_Column("DETAILED", {.Set_Value = "1", .Set_AText = "تفصيلي", .Set_LText = "Detailed",
                           .Other_AText = "إجمالي", .Other_LText = "Summary"});
}

// These columns show their stored values, so no display handler is needed. The widths give 460 +
// 40 = 500, which the base constructor raises to 520.
TS_GL_ID::TS_GL_ID(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_ID", "البحث عن الرقم التحليلى", "Analytical No search  form", "WHEEL_NO_TBL",
                      {{"ID_ID", "ID_ID", "", "الرقم التحليلى", "Analytical No.", 120},
                       {"ID_NAME", "ANAME", "LNAME", "الإسم", "Name", 220},
                       {"GL_AC_ID", "GL_AC_ID", "", "رقم الحساب", "Account No.", 120}}) {}

TS_GL_Curr::TS_GL_Curr(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_CURR", "البحث عن عملة", "Currencies Search", "CURR_TBL",
                      {{"CURR_ID", "CURR_ID", "", "رمز العملة", "Currency", 90},
                       {"CURR_NAME", "ANAME", "LNAME", "الإسم", "Name", 220},
                       {"PUR_RATE", "PUR_RATE", "", "سعر الصرف", "Exchange Rate", 110, true}}) {
  if (O_Column* rate = Col("PUR_RATE")) {
    // The Number mark in the column list selects just the numeric control; the five decimals and
    // the right alignment have to be set here.
    rate->Decimals(5);
    rate->Cell_Alignment = T_Cell_Alignment::taRightJustify;
  }
}

TS_GL_DOC::TS_GL_DOC(platform::Component* owner)
    : TGL_Search_Form(owner, "S_GL_DOC", "البحث عن نوع مستند", "Documents Types Search", "DOC_TBL",
                      {{"DOC_TYPE", "DOC_TYPE", "", "نوع المستند", "Document Type", 110},
                       {"DOC_NAME", "ANAME", "LNAME", "الإسم", "Name", 240}}) {}

}  // namespace zyl
