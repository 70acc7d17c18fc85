/*
 * Keeps one report layout as a header record plus one detail row per item, and moves it between
 * the database and the live report items. Design declares the properties that everything else
 * addresses by column name. On the way in, a configuration is loaded by id or as the form's
 * default, and Set_Item then lays its fonts and recorded values over each item; on the way out,
 * Put_Item copies the items into rows and Save2Disk writes header and rows together. Fonts are
 * held as text in the header and turned into font objects when asked for.
 */
#include "reporting/output/report_config.h"

#include <cmath>

#include "database/data_table.h"
#include "database/display_defaults.h"
#include "database/fields.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_entry.h"
#include "dictionary/users.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "reporting/model/report_items.h"

namespace zyl {

namespace {

struct T_Header_Column {
  const char* name;
  T_Property_Type type;
  const char* initial;
};

// Design makes one header property from each entry, using the name for both property and column. A
// column added here also has to be in the schema of Declare_Rep_Config_Tables, or there is nowhere
// to store it. REP_ID is left out because Design builds it separately as the key.
constexpr T_Header_Column kHeaderColumns[] = {
    {"REP_ACAPTION", T_Property_Type::PROPERTY_TEXT, ""},
    {"REP_LCAPTION", T_Property_Type::PROPERTY_TEXT, ""},
    {"REP_FORM_NAME", T_Property_Type::PROPERTY_TEXT, ""},
    {"PRN_DIRECTION", T_Property_Type::PROPERTY_TEXT, "P"},
    {"REP_FONT", T_Property_Type::PROPERTY_TEXT, ""},
    {"TBL_HEADER_FONT", T_Property_Type::PROPERTY_TEXT, ""},
    {"TBL_DATA_FONT", T_Property_Type::PROPERTY_TEXT, ""},
    {"GRP_HEADER_FONT", T_Property_Type::PROPERTY_TEXT, ""},
    {"LEFT_MARGIN", T_Property_Type::PROPERTY_NUM, "0"},
    {"TOP_MARGIN", T_Property_Type::PROPERTY_NUM, "0"},
    {"RIGHT_MARGIN", T_Property_Type::PROPERTY_NUM, "0"},
    {"BOTTOM_MARGIN", T_Property_Type::PROPERTY_NUM, "1"},
    {"COL_HEAD_HEIGHT", T_Property_Type::PROPERTY_NUM, "0"},
    {"ROW_HEIGHT", T_Property_Type::PROPERTY_NUM, "0"},
    {"DEFAULT_REP", T_Property_Type::PROPERTY_TEXT, "0"},
    {"HOR_LINES", T_Property_Type::PROPERTY_TEXT, "0"},
    {"VER_LINES", T_Property_Type::PROPERTY_TEXT, "0"},
    // The page the page setup chose, in the page unit as the user sees it (0: none chosen).
    {"PAGE_WIDTH", T_Property_Type::PROPERTY_NUM, "0"},
    {"PAGE_HEIGHT", T_Property_Type::PROPERTY_NUM, "0"},
};

// The detail columns are split by type because Design passes one property type for each list. The
// names must match the detail schema below.
constexpr const char* kDetailText[] = {"ITEM_NAME",    "ITEM_MODE",     "ITEM_ALIGN",   "HEADER_ALIGN",
                                       "FOOTER_ALIGN", "ITEM_FONT",     "ITEM_ACAPTION", "ITEM_LCAPTION"};
constexpr const char* kDetailNum[] = {"ITEM_WIDTH", "ITEM_HEIGHT", "ITEM_LEFT", "ITEM_TOP", "ITEM_ORDER",
                                      "ITEM_COLOR"};

// The font "MS Sans Serif", black, 8 points, no styles, as its text.
std::string System_Report_Font_Text() {
  platform::Font font;
  font.set_name("MS Sans Serif");
  font.set_color(platform::clBlack);
  font.set_size(8);
  font.set_styles(0);
  return font_to_text(font);
}

}  // namespace

void Declare_Rep_Config_Tables() {
  // The static's initializer runs on the first call only, so each Design can call this function
  // without registering the tables again.
  static const bool declared = [] {
    Register_Table_Schema(REP_CONFIG_HEADER_TBL,
                          {"REP_ID;C;30", "REP_ACAPTION;C;200", "REP_LCAPTION;C;200", "REP_FORM_NAME;C;200",
                           "PRN_DIRECTION;C;1", "REP_FONT;C;200", "TBL_HEADER_FONT;C;200", "TBL_DATA_FONT;C;200",
                           "GRP_HEADER_FONT;C;200", "LEFT_MARGIN;N;10", "TOP_MARGIN;N;10", "RIGHT_MARGIN;N;10",
                           "BOTTOM_MARGIN;N;10", "COL_HEAD_HEIGHT;N;10", "ROW_HEIGHT;N;10", "DEFAULT_REP;C;1",
                           "HOR_LINES;C;1", "VER_LINES;C;1", "REC_OWNER;C;1", "PAGE_WIDTH;N;10",
                           "PAGE_HEIGHT;N;10"},
                          {{"REP_ID"}});
    // These are the columns by which Clear_Other_Defaults and Load_Default_Config look up
    // configurations.
    Register_Table_Index(REP_CONFIG_HEADER_TBL, {"COMP_ID", "REP_FORM_NAME"});
    Register_Table_Schema(REP_CONFIG_DETAIL_TBL,
                          {"REP_ID;C;30", "ITEM_NAME;C;200", "ITEM_WIDTH;N;10", "ITEM_HEIGHT;N;10",
                           "ITEM_LEFT;N;10", "ITEM_TOP;N;10", "ITEM_ORDER;N;10", "ITEM_MODE;C;1",
                           "ITEM_ALIGN;C;10", "HEADER_ALIGN;C;10", "FOOTER_ALIGN;C;10", "ITEM_FONT;C;200",
                           "ITEM_COLOR;N;12", "ITEM_ACAPTION;C;200", "ITEM_LCAPTION;C;200"});
    Register_Table_Index(REP_CONFIG_DETAIL_TBL, {"REP_ID"});
    return true;
  }();
  (void)declared;
}

// An alignment outside 0 to 2 gives an empty code, which Alignment_From_Code reads back as -1 and
// Set_Item takes as "leave the item's alignment alone".
const char* Alignment_Code(int alignment) {
  switch (alignment) {
    case 0: return "LEFT";
    case 1: return "RIGHT";
    case 2: return "CENTER";
    default: return "";
  }
}

int Alignment_From_Code(std::string_view code) {
  // Case and surrounding blanks do not matter: " right " becomes "RIGHT" and gives 1.
  const std::string key = Upper_Text(Trim_Text(code));
  if (key == "LEFT") return 0;
  if (key == "RIGHT") return 1;
  if (key == "CENTER") return 2;
  return -1;
}

TRep_Config::TRep_Config(O_Component* owner, std::string_view session_id, std::string_view owner_module_id)
    : TVoucher_Class(owner, session_id, owner_module_id) {}

TRep_Config::~TRep_Config() = default;

void TRep_Config::Design() {
  Declare_Rep_Config_Tables();
  Dict_Id = "S_REP_CONFIG";
  table_Info_name = REP_CONFIG_HEADER_TBL;
  auto* id = New_Component<O_Property>();
  id->Name = "REP_ID";
  id->Dict_Id = "S_REP_CONFIG";
  id->Fld_Name("REP_ID");
  id->Key_order = 1;
  // Both names point at the same property: ID_Prop is the inherited one, Rep_Id the one used in
  // this class.
  ID_Prop = Rep_Id = id;
  for (const T_Header_Column& c : kHeaderColumns) {
    auto* prop = New_Component<O_Property>();
    prop->Name = c.name;
    prop->Prop_Type(c.type);
    prop->Fld_Name(c.name);
    prop->Init_Value().AsText(c.initial);
  }
  // The only detail class made here, and the row methods reach it as Get_Detail_Class(0). Another
  // one created ahead of it would shift that index.
  Rep_Details = New_Component<O_Detailed_Attributes>();
  Rep_Details->Name = "REP_DETAILS";
  Rep_Details->Table_Info_name = REP_CONFIG_DETAIL_TBL;
  auto add = [this](const char* name, T_Property_Type type) {
    auto* column = New_Component<O_Detail_Property>();
    column->Name = name;
    column->Prop_Type(type);
    column->Fld_Name(name);
    column->Detailed_Attributes(Rep_Details);
  };
  for (const char* name : kDetailText) add(name, T_Property_Type::PROPERTY_TEXT);
  for (const char* name : kDetailNum) add(name, T_Property_Type::PROPERTY_NUM);
}

std::string TRep_Config::Get(std::string_view column) const { return get_prop_astext(column); }
void TRep_Config::Set(std::string_view column, std::string_view value) { set_prop_astext(column, value); }
int TRep_Config::Get_Int(std::string_view column) const {
  return static_cast<int>(Str2Int(Trim_Text(Get(column))));
}

// Callers use the result without a test, so the name has to be one listed in kDetailText or
// kDetailNum.
O_Detail_Property* TRep_Config::Column(std::string_view name) {
  return Get_Detail_Class(0)->Get_Col(name);
}
int TRep_Config::Rows_Count() { return Get_Detail_Class(0)->Rows_Count(); }
std::string TRep_Config::Row_Get(int row, std::string_view column) { return Column(column)->Get_AsText(row); }
void TRep_Config::Row_Set(int row, std::string_view column, std::string_view value) {
  Column(column)->Set_AsText(row, value);
}

// ---------------------------------------------------------------------------------------------
// Storage

T_Result TRep_Config::Save2Disk() {
  // Kept where the row is written: another user's layout is refused whichever road saves over it.
  if (User_May_Save() != LOGIC_TRUE) return NO_RIGHT_TO_STORED_CONFIG;
  // Only a configuration with a blank id gets a new one; one that has an id is saved under it.
  if (Trim_Text(Rep_Id->AsText()).empty()) {
    Init_Rec_Info();
    // Numbered by the dictionary entry when the session has one that numbers; else an id no other
    // process can draw.
    const O_Dict* dict = Rep_Id->Dictionary();
    if (dict == nullptr || dict->Auto_Number() != LOGIC_TRUE) Rep_Id->AsText(New_Unique_Id());
  }
  // The transaction spans the base save and the clearing of the other defaults. If either fails,
  // both are rolled back, so a form is not left with two defaults or with its old default cleared
  // for nothing.
  T_Session_Transaction unit(session_id());
  if (!unit.started()) return unit.start_result();
  T_Result result = TVoucher_Class::Save2Disk();
  // Runs after the base save because the update spares the row by its id, and an id numbered
  // through the dictionary is not set by this method beforehand.
  if (result == 0 && Get("DEFAULT_REP") == "1") result = Clear_Other_Defaults();
  if (result != 0) {
    unit.Rollback(result);
    return result;
  }
  result = static_cast<T_Result>(unit.Commit());
  if (result != 0) return result;
  // Reads the record back only after the commit, so the object is refreshed from what was really
  // stored.
  Disk2Class_By_Key();
  return 0;
}

T_Result TRep_Config::Del_From_Disk() {
  // The check comes before anything is deleted and is the same one that guards saving.
  if (User_May_Save() != LOGIC_TRUE) return NO_RIGHT_TO_STORED_CONFIG;
  return TVoucher_Class::Del_From_Disk();
}

T_Result TRep_Config::Clear_Other_Defaults() {
  // A result other than 0 means the table does not exist; there are then no defaults to clear,
  // which counts as success.
  if (Is_Table_Exist(session_id(), REP_CONFIG_HEADER_TBL) != 0) return 0;
  O_Flds values;
  values.Add_Text_Fld("NOT_DEFAULT", "0");
  values.Add_Text_Fld("COMP", get_session_comp_id(session_id()));
  values.Add_Text_Fld("FORM_NAME", Get("REP_FORM_NAME"));
  values.Add_Text_Fld("THIS_ID", Rep_Id->AsText());
  // If configurations A, B and C belong to one company and form and B is being saved as default, A
  // and C get "0" and B is spared by the REP_ID condition. Configurations of other forms or
  // companies are not touched.
  return Exec_Sql(session_id(),
                  {"update &S_Rep_Config_Header_Tbl", "set DEFAULT_REP = :NOT_DEFAULT", "where COMP_ID = :COMP",
                   "and REP_FORM_NAME = :FORM_NAME", "and REP_ID <> :THIS_ID"},
                  &values);
}

// REP_FORM_NAME must be set before the call, since it is part of the search key.
T_Logic TRep_Config::Load_Default_Config() {
  if (Is_Table_Exist(session_id(), REP_CONFIG_HEADER_TBL) != 0) return LOGIC_TRUE;
  // The system fonts go in first so that values loaded from a stored default replace them, not the
  // other way round.
  Load_System_Config();
  O_Flds keys;
  keys.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
  keys.Add_Text_Fld("REP_FORM_NAME", Get("REP_FORM_NAME"));
  keys.Add_Text_Fld("DEFAULT_REP", "1");
  return Disk2Class_By_Flds(keys, LOGIC_TRUE);
}

T_Logic TRep_Config::Load_By_Id(std::string_view rep_id) {
  Rep_Id->AsText(rep_id);
  return Disk2Class_By_Key();
}

void TRep_Config::Load_System_Config() {
  O_Defaults* defaults = Get_Defaults();
  // Without a defaults object the four font texts stay as they were.
  if (defaults == nullptr) return;
  if (defaults->Report_Fonts_User_Defined() == LOGIC_TRUE) {
    Set("REP_FONT", defaults->Report_Caption_Item_Font_astext);
    Set("TBL_HEADER_FONT", defaults->Report_Table_Header_Font_astext);
    Set("GRP_HEADER_FONT", defaults->Report_Group_Header_Font_astext);
    Set("TBL_DATA_FONT", defaults->Report_Column_Data_Font_astext);
    return;
  }
  // With no user-defined report fonts, all four base fonts share this one text.
  const std::string text = System_Report_Font_Text();
  for (const char* column : {"REP_FONT", "TBL_HEADER_FONT", "GRP_HEADER_FONT", "TBL_DATA_FONT"}) Set(column, text);
}

T_Logic TRep_Config::User_May_Save() const {
  const std::string id = Trim_Text(get_prop_astext("REP_ID"));
  // A blank id means nothing is stored yet. This case and the administrator are settled without a
  // query.
  if (id.empty() || Current_User().Is_Admin() == LOGIC_TRUE) return LOGIC_TRUE;
  // The stored row decides, whatever this object read: an id typed over another user's is his.
  O_Flds key, row;
  key.Add_Text_Fld("THIS_ID", id);
  const T_Result read = Open_Sql_Rec(session_id(), {"select A.USER_ID as USER_ID", "from &S_Rep_Config_Header_Tbl A",
                                                   "where A.REP_ID = :THIS_ID"},
                                     &key, &row);
  // An id with no stored row has no owner, so saving under it is allowed. Any other read error
  // refuses, because ownership could not be established.
  if (read == DATA_NOT_EXIST) return LOGIC_TRUE;
  if (read != 0) return LOGIC_FALSE;
  // Both user ids pass through Key_Text so that they are compared in the same form.
  return Key_Text(row.Name_AsText("USER_ID")) == Key_Text(get_session_user_id(session_id())) ? LOGIC_TRUE
                                                                                             : LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// Units

int TRep_Config::Margin_Pixels(std::string_view column) const {
  // The ratio is 96 / 24 = 4, so a margin of 6 units, a quarter inch, gives 24 pixels. lrint
  // rounds to the nearest whole number where a plain cast would cut off the fraction.
  return static_cast<int>(std::lrint(Get_Int(column) * Screen_Ratio()));
}
int TRep_Config::pxLeft_Margin() const { return Margin_Pixels("LEFT_MARGIN"); }
int TRep_Config::pxRight_Margin() const { return Margin_Pixels("RIGHT_MARGIN"); }
int TRep_Config::pxTop_Margin() const { return Margin_Pixels("TOP_MARGIN"); }
int TRep_Config::pxBottom_Margin() const { return Margin_Pixels("BOTTOM_MARGIN"); }
// Any value other than "L", an empty one included, counts as portrait.
bool TRep_Config::Page_Orientation() const { return Get("PRN_DIRECTION") == "L"; }
void TRep_Config::Page_Orientation(bool landscape) { Set("PRN_DIRECTION", landscape ? "L" : "P"); }

// Parses the column's text into the member font on each call, so a Set on the column shows at the
// next read. The reference returned is to that shared member and the next read rewrites it; copy
// it with assign, as Get_Item_Font does, to keep a font or change it.
platform::Font& TRep_Config::Refreshed(t_font& font, std::string_view column) const {
  set_font_from_text(font, Get(column));
  return font;
}
platform::Font& TRep_Config::Report_Font() { return Refreshed(f_report_font, "REP_FONT"); }
platform::Font& TRep_Config::Group_Header_Font() { return Refreshed(f_group_header_font, "GRP_HEADER_FONT"); }
platform::Font& TRep_Config::Table_Header_Font() { return Refreshed(f_table_header_font, "TBL_HEADER_FONT"); }
platform::Font& TRep_Config::Table_Data_Font() { return Refreshed(f_table_data_font, "TBL_DATA_FONT"); }

// ---------------------------------------------------------------------------------------------
// Items

int TRep_Config::Get_Item_Row(std::string_view name) {
  const std::string key = Upper_Text(name);
  O_Detail_Property* names = Column("ITEM_NAME");
  for (int row = 0; row < Rows_Count(); ++row)
    if (Upper_Text(names->Get_AsText(row)) == key) return row;
  return -1;
}

void TRep_Config::Put_Item(O_Rep_Custom_Item& item) { Put_Item_With_Color(item, item.F_User_Color); }

void TRep_Config::Put_Item_With_Color(O_Rep_Custom_Item& item, T_Color color) {
  // Unnamed items could not be found again by Get_Item_Row, and always hidden ones are not
  // recorded at all.
  if (item.Name.empty() || item.Item_Mode() == T_Rep_Item_Mode::imAlwaysHidden) return;
  int row = Get_Item_Row(item.Name);
  // Add_Empty_Row answers one more than the new row's index, for example 4 for row 3. An item
  // already recorded reuses its row, so putting it twice does not duplicate it.
  if (row < 0) row = Get_Detail_Class(0)->Add_Empty_Row() - 1;
  const bool column = item.Is_Table_Column();
  // Table columns record no font of their own; theirs comes from the configuration's table fonts.
  if (!column) Row_Set(row, "ITEM_FONT", font_to_text(item.Font));
  Row_Set(row, "ITEM_ACAPTION", item.Caption.AText());
  Row_Set(row, "ITEM_LCAPTION", item.Caption.LText());
  Row_Set(row, "ITEM_NAME", Upper_Text(item.Name));
  Column("ITEM_WIDTH")->Set_AsInt(row, item.Width);
  Column("ITEM_LEFT")->Set_AsInt(row, item.Left);
  Column("ITEM_TOP")->Set_AsInt(row, item.Top);
  Column("ITEM_HEIGHT")->Set_AsInt(row, item.Height);
  Row_Set(row, "ITEM_ALIGN", Alignment_Code(item.Alignment));
  // 0 stands for "no user colour" and is not written, so a colour recorded earlier in a reused row
  // stays. Set_Item likewise ignores a stored 0.
  if (color != 0) Column("ITEM_COLOR")->Set_AsInt(row, static_cast<long long>(color));
  // The empty text is written on purpose for a visible item: it replaces an "H" left in the row
  // from an earlier save.
  Row_Set(row, "ITEM_MODE", item.Item_Mode() == T_Rep_Item_Mode::imHidden ? "H" : "");
  if (column) {
    Column("ITEM_ORDER")->Set_AsInt(row, item.Column_Order());
    Row_Set(row, "HEADER_ALIGN", Alignment_Code(item.Header_Alignment()));
    Row_Set(row, "FOOTER_ALIGN", Alignment_Code(item.Footer_Alignment()));
  }
}

// Works in two layers: first the base font of the role, then whatever the item's row records. The
// base font is therefore applied even when there is no row and the answer is LOGIC_FALSE.
T_Logic TRep_Config::Set_Item(O_Rep_Custom_Item& item, T_Element_Parent parent) {
  // The role is compared by its number here and below, so the order of the T_Element_Parent values
  // matters: reordering them changes which items receive fonts.
  const int role = static_cast<int>(parent);
  if (parent == T_Element_Parent::epColumnHeader)
    item.Header_Font().assign(Table_Header_Font());
  else if (role <= static_cast<int>(T_Element_Parent::epGroupFooter)) {
    // The empty name asks for the role's base font alone; the item's recorded font is applied
    // further down, once its row is known.
    const std::unique_ptr<t_font> base = Get_Item_Font("", parent);
    item.Font.assign(*base);
  }
  const int row = Get_Item_Row(item.Name);
  if (row < 0) return LOGIC_FALSE;
  // Only "H" changes the mode. Any other value leaves the item's current mode, so an item that is
  // already hidden is not made visible here.
  if (Row_Get(row, "ITEM_MODE") == "H") item.Item_Mode(T_Rep_Item_Mode::imHidden);
  item.Width = static_cast<int>(Column("ITEM_WIDTH")->Get_AsInt(row));
  item.Height = static_cast<int>(Column("ITEM_HEIGHT")->Get_AsInt(row));
  item.Top = static_cast<int>(Column("ITEM_TOP")->Get_AsInt(row));
  // Left is not applied to table columns, which take their recorded ITEM_ORDER below.
  if (!item.Is_Table_Column()) item.Left = static_cast<int>(Column("ITEM_LEFT")->Get_AsInt(row));
  const std::string acaption = Row_Get(row, "ITEM_ACAPTION"), lcaption = Row_Get(row, "ITEM_LCAPTION");
  // An empty recorded caption keeps the item's own, separately for each language: with only
  // ITEM_LCAPTION filled, the AText caption is unchanged.
  if (!acaption.empty()) item.Caption.AText(acaption);
  if (!lcaption.empty()) item.Caption.LText(lcaption);
  if (const long long color = Column("ITEM_COLOR")->Get_AsInt(row); color != 0)
    item.F_User_Color = static_cast<T_Color>(color);
  if (role < static_cast<int>(T_Element_Parent::epColumnData)) set_font_from_text(item.Font, Row_Get(row, "ITEM_FONT"));
  // An unknown or empty code gives -1 and keeps the alignment the item already has. The header and
  // footer alignments below follow the same rule.
  if (const int a = Alignment_From_Code(Row_Get(row, "ITEM_ALIGN")); a >= 0) item.Alignment = static_cast<std::uint8_t>(a);
  if (item.Is_Table_Column()) {
    item.Column_Order(static_cast<std::int32_t>(Column("ITEM_ORDER")->Get_AsInt(row)));
    if (const int a = Alignment_From_Code(Row_Get(row, "HEADER_ALIGN")); a >= 0)
      item.Header_Alignment(a);
    if (const int a = Alignment_From_Code(Row_Get(row, "FOOTER_ALIGN")); a >= 0)
      item.Footer_Alignment(a);
  }
  return LOGIC_TRUE;
}

// Returns a copy, so the caller may change it without disturbing the member fonts. The name counts
// only in the default branch; the table and group roles listed ignore it and get their base font.
std::unique_ptr<t_font> TRep_Config::Get_Item_Font(std::string_view name, T_Element_Parent parent) {
  auto font = std::make_unique<t_font>();
  switch (parent) {
    case T_Element_Parent::epColumnData:
    case T_Element_Parent::epColumnFooter:
    case T_Element_Parent::epGroupFooter: font->assign(Table_Data_Font()); break;
    case T_Element_Parent::epColumnHeader: font->assign(Table_Header_Font()); break;
    case T_Element_Parent::epGroupHeader: font->assign(Group_Header_Font()); break;
    default:
      font->assign(Report_Font());
      // A named item without a row, like an empty name, keeps the plain report font.
      if (!name.empty())
        if (const int row = Get_Item_Row(name); row >= 0) set_font_from_text(*font, Row_Get(row, "ITEM_FONT"));
      break;
  }
  return font;
}

void TRep_Config::Set_Item(Element_Item_Hooks& item, T_Element_Parent role) {
  // Elements reach this through the hook interface; one that is not an O_Rep_Custom_Item is passed
  // over without an error.
  if (auto* rep_item = dynamic_cast<O_Rep_Custom_Item*>(&item)) Set_Item(*rep_item, role);
}

bool TRep_Config::Get_Item_Font(const std::string& item_name, T_Element_Parent role, platform::Font& font) {
  const std::unique_ptr<t_font> configured = Get_Item_Font(std::string_view(item_name), role);
  // Copies into the caller's font because the configured one is freed on return. The answer is
  // true in every case, as each role has at least a base font.
  font.assign(*configured);
  return true;
}

}  // namespace zyl
