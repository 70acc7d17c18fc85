/*
 * Expands a constant table of short dictionary rows into full definitions and registers them, with
 * shared caption texts, as one data module. Create_System_Dict starts the work: it declares the
 * alarm table, asks Make_System_Dict for the module unless one of its type is already in the
 * module list, and then registers it. Make_System_Dict passes the rows of System_Dicts through
 * To_Def and adds the texts. The only state kept here is the row table, built on first use; the
 * finished module is handed over to the process, so a repeated start finds it there.
 */
#include "admin/system_dict.h"

#include <string>
#include <vector>

#include "database/system_tables.h"
#include "dictionary/dict_entry.h"
#include "dictionary/modules.h"

namespace zyl {

namespace {

using enum T_Dict_Status;
using enum T_Auto_Number_Type;

// One system dictionary as the module defines it. A code has one level as long as the code; a table
// names its names ANAME/LNAME unless `Names` says otherwise ("-" for none).
enum class T_Sys_Kind { Code, Number, Text, Date };

// The defaults let a row name just what sets it apart. Rows use designated initializers, which C++
// accepts only in member order, so moving a field here stops the table below from compiling, and a
// new field must be named at its own place in a row.
struct T_Sys_Dict {
  const char* Id;
  T_Dict_Text_Def Obj_Name;
  // S_Rep_Config leaves this out and so passes an empty caption on to its definition.
  T_Dict_Text_Def Caption{};
  T_Sys_Kind Kind = T_Sys_Kind::Code;
  // Read according to Kind: a code turns it into its single level, the other kinds into
  // Format.Length. S_COMP with 20 gets the levels {20}, S_TIME with 5 gets the length 5.
  int Length = 0;
  // Decimals, read for numbers only: S_CURR_RATE has 5 where the two amounts have 2.
  int Dec = 0;
  // Read for codes only; on another kind To_Def ignores it.
  bool Pad = false;
  // Key columns separated by semicolons. Rows may share both table and key: S_DICT_VAL,
  // S_USER_REP, S_FORM_REP and S_MOBILE_DATA all use DICT_TYPE_ID;DICT_VAL_ID on S_DICT_VAL_TBL.
  const char* Keys = "";
  // Empty for plain value types such as amounts and dates. It also steers the name fields, because
  // To_Def gives ANAME and LNAME to a row that has a table and an empty `Names`.
  const char* Table = "";
  const char* Search = "";
  const char* Form = "";
  T_Dict_Status Status = dtBasic;
  T_Auto_Number_Type Auto = atNoAuto;
  // The numbers start at "0". Rows on one table can be told apart by this value: S_USER_REP
  // carries USER_REP and S_FORM_REP carries FORM_REP on the same table and keys.
  const char* Init = "";
  const char* Names = "";  // "A;L" field names, "-" for none, empty for ANAME;LNAME when a table is named
  // Id of another dictionary in this table. S_DICT_VAL and S_MOBILE_DATA name S_DICT_TYPE, whose
  // DICT_TYPE_ID is the first of their own key columns.
  const char* Master = "";
  bool Father = false;
  bool Visible = false;
  int Width = 0;
  const char* Edit_Format = "";
  // Id of a shared caption text. The rows that set it use S_NAME, S_DESCR or S_DATE, which
  // Make_System_Dict adds; S_DOC_DATE borrows S_DATE, so it need not equal the row's own id.
  const char* Caption_Id = "";
  // Set by S_BACKGROUND_PROCESS alone, which is also the one row with atPeriodically numbering.
  const char* Date_Fld = "";
};

// Gives the same table on each call. It is built on the first call and lives until the program
// ends, so the returned reference stays valid.
const std::vector<T_Sys_Dict>& System_Dicts() {
  using K = T_Sys_Kind;
  static const std::vector<T_Sys_Dict> dicts = {
      {.Id = "S_USER", .Obj_Name = {"المستخدمين", "User"}, .Caption = {"رقم المستخدم", "User ID"}, .Length = 20,
       .Keys = "OBJ_TYPE;USER_ID", .Table = "S_USER_TBL", .Search = "SEARCH_USER", .Init = "U"},
      {.Id = "S_GROUP", .Obj_Name = {"مجموعة المستخدمين", "Sec. Users Groups"}, .Caption = {"رقم المجموعة", "Group ID"},
       .Length = 20, .Keys = "OBJ_TYPE;USER_ID", .Table = "S_GRP_TBL", .Search = "SEARCH_USER", .Init = "G"},
      {.Id = "S_Rep_Config", .Obj_Name = {"موصفات التقرير", "Rep. Configuration"}, .Length = 6, .Pad = true,
       .Keys = "REP_ID", .Table = "S_REP_CONFIG_HEADER_TBL", .Status = dtVoucher, .Auto = atContinous,
       .Names = "REP_ACAPTION;REP_LCAPTION"},
      {.Id = "S_DICT_TYPE", .Obj_Name = {"أنواع العناصر", "Dictionary Type"}, .Caption = {"رقم نوع العنصر", "Dict. Type ID"},
       .Length = 4, .Pad = true, .Keys = "DICT_TYPE_ID", .Table = "S_DICT_TYPE_TBL", .Search = "S_DICT_TYPE_FORM",
       .Form = "TO_DICT_TYPE_FORM"},
      {.Id = "S_DICT_VAL", .Obj_Name = {"أكواد العناصر", "Dict. Values"}, .Caption = {"رقم العنصر", "Dict. Val Id"},
       .Length = 8, .Pad = true, .Keys = "DICT_TYPE_ID;DICT_VAL_ID", .Table = "S_DICT_VAL_TBL",
       .Search = "S_DICT_VAL_FORM", .Form = "O_DICT_VAL_FORM", .Master = "S_DICT_TYPE", .Father = true},
      {.Id = "S_LOCAL_AMOUNT", .Obj_Name = {"القيمة محلي", "Local Amount"}, .Caption = {"القيمة محلى", "Local Amount"},
       .Kind = K::Number, .Length = 15, .Dec = 2, .Init = "0", .Visible = true},
      {.Id = "S_CURR_AMOUNT", .Obj_Name = {"القيمة", "Amount"}, .Caption = {"القيمة", "Amount"}, .Kind = K::Number,
       .Length = 15, .Dec = 2, .Init = "0", .Visible = true},
      {.Id = "S_CURR_RATE", .Obj_Name = {"سعر العملة", "Curr. Rate"}, .Caption = {"سعر العملة", "Curr. Rate"},
       .Kind = K::Number, .Length = 15, .Dec = 5, .Init = "0", .Visible = true},
      {.Id = "S_CLOSE_LEVEL", .Obj_Name = {"إقفال السجلات", "Close Level"}, .Caption = {"إقفال السجلات", "Close Level"},
       .Length = 2, .Pad = true, .Keys = "CLOSE_LEVEL_ID", .Table = "S_CLOSE_LEVEL_TBL", .Search = "Q_S_CLOSE_LEVEL",
       .Form = "TO_CLOSE_LEVEL", .Auto = atContinous},
      {.Id = "S_CLOSE_LEVEL_TRANS", .Obj_Name = {"حركة إقفال السجلات", "Close  Level Trans"},
       .Caption = {"حركة إقفال السجلات", "Close  Level Trans"}, .Length = 8, .Pad = true, .Keys = "CLOSE_LEVEL_ID",
       .Table = "S_GRP_MODULE_TBL", .Search = "Q_S_CLOSE_LEVEL_TRANS", .Form = "O_T_CLOSE_LEVEL", .Status = dtVoucher,
       .Auto = atContinous, .Init = "U"},
      {.Id = "S_FORM_ALARM", .Obj_Name = {"نظام التنبية", "Alarm System"}, .Caption = {"رقم التنبية", "Alarm ID"},
       .Length = 8, .Pad = true, .Keys = "S_FORM_ALARM", .Table = "S_FORM_ALARM_TBL", .Search = "S_FORM_ALARM",
       .Status = dtVoucher, .Auto = atContinous, .Init = "U"},
      {.Id = "S_EMPTY_DATA", .Obj_Name = {"", ""}, .Caption = {"القيمة", "Amount"}, .Kind = K::Text, .Length = 100,
       .Width = 200},
      {.Id = "S_SAVED_REP", .Obj_Name = {"التقارير المحفوظة", "Saved Reports"}, .Caption = {"رقم التقرير", "Report ID"},
       .Length = 5, .Pad = true, .Keys = "REPORT_ID", .Table = "S_SAVED_REPORTS", .Search = "Search_Printed_Reports",
       .Form = "Saved_Report_Form", .Auto = atContinous, .Init = "U", .Names = "-"},
      {.Id = "S_DICT_SEND_LIST", .Obj_Name = {"قوائم الإرسال", "Send List"}, .Caption = {"قوائم الأرسال", "Send List"},
       .Length = 10, .Pad = true, .Keys = "S_DICT_SEND_LIST", .Table = "S_DICT_SEND_LIST_TBL",
       .Form = "O_DICT_SEND_LIST", .Auto = atContinous, .Width = 50},
      {.Id = "S_NOTIFY", .Obj_Name = {"نظام التنويه", "Notification System"}, .Caption = {"رقم التنويه", "Notify Id"},
       .Length = 8, .Pad = true, .Keys = "S_NOTIFY", .Table = "S_NOTIFY_TBL", .Search = "S_NOTIFY", .Form = "O_NOTIFY",
       .Auto = atContinous, .Width = 50},
      {.Id = "S_RESALAH", .Obj_Name = {"رسالة", "Resalah"}, .Caption = {"رسالة", "Resalah"}, .Length = 10, .Pad = true,
       .Keys = "S_RESALAH", .Table = "S_DUREVE_TBL", .Auto = atContinous, .Init = "U", .Names = "-"},
      {.Id = "S_USER_REP", .Obj_Name = {"تقارير المستخدمين", "Users Reports"}, .Caption = {"رقم التقرير", "Report Id"},
       .Length = 8, .Pad = true, .Keys = "DICT_TYPE_ID;DICT_VAL_ID", .Table = "S_DICT_VAL_TBL",
       .Search = "S_DICT_VAL_FORM", .Form = "O_USER_REP_DEF", .Init = "USER_REP", .Father = true},
      {.Id = "S_COMP", .Obj_Name = {"الشركات", "Comp"}, .Caption = {"رقم الشركة", "Comp ID"}, .Length = 20,
       .Keys = "COMP_ID", .Table = "S_MASTER_COMP_TBL", .Search = "_S_COMP", .Init = "U"},
      {.Id = "S_DB_OP", .Obj_Name = {"عملية قاعدة البيانات", "DB Op"},
       .Caption = {"رقم عملية قاعدة البيانات", "DB Op Id"}, .Length = 8, .Pad = true, .Keys = "DICT_ID;DICT_VAL",
       .Table = "S_DICT_IMAGE_TBL", .Search = "S_O_DB_OP", .Form = "TO_DB_OP", .Auto = atContinous, .Init = "S_DB_OP",
       .Names = "IMAGE_ANAME;IMAGE_LNAME"},
      {.Id = "S_FORM_REP", .Obj_Name = {"تقارير الشاشات", "From Reports"}, .Caption = {"رقم التقرير", "Report Id"},
       .Length = 8, .Pad = true, .Keys = "DICT_TYPE_ID;DICT_VAL_ID", .Table = "S_DICT_VAL_TBL", .Search = "S_FORM_REP",
       .Form = "O_FORM_REP_DEF", .Auto = atContinous, .Init = "FORM_REP", .Father = true},
      {.Id = "S_BACKGROUND_PROCESS", .Obj_Name = {"العملية الزمنية", "Timing Process"},
       .Caption = {"رقم العملية الزمنية", "Timing Process"}, .Length = 8, .Pad = true, .Keys = "S_BACKGROUND_PROCESS",
       .Table = "S_BACKGROUND_PROCESS_TBL", .Search = "S_BACKGROUND_PROCESS", .Form = "O_BACKGROUND_PROCESS",
       .Status = dtVoucher, .Auto = atPeriodically, .Visible = true, .Width = 50, .Date_Fld = "PROCESS_DATE"},
      {.Id = "S_NAME", .Obj_Name = {"الإسم", "Name"}, .Caption = {"الإسم", "Name"}, .Kind = K::Text, .Length = 100,
       .Status = dtNoStatus, .Caption_Id = "S_NAME"},
      {.Id = "S_DESCR", .Obj_Name = {"الوصف", "Descr"}, .Caption = {"الوصف", "Descr"}, .Kind = K::Text, .Length = 100,
       .Status = dtNoStatus, .Caption_Id = "S_DESCR"},
      {.Id = "S_DATA_COLLECT", .Obj_Name = {"تجميع البيانات", "Data Collect"},
       .Caption = {"رقم تجميع البيانات", "Data Collect Id"}, .Length = 10, .Pad = true, .Keys = "S_DATA_COLLECT",
       .Table = "S_DATA_COLLECT_TBL", .Search = "S_S_DATA_COLLECT", .Form = "B_S_DATA_COLLECT", .Init = "U"},
      {.Id = "S_TIME", .Obj_Name = {"الوقت", "Time"}, .Caption = {"الوقت", "Time"}, .Kind = K::Text, .Length = 5,
       .Status = dtNoStatus, .Edit_Format = "99.99"},
      {.Id = "S_TIME_TEXT", .Obj_Name = {"الوقت", "Time"}, .Caption = {"الوقت", "Time"}, .Kind = K::Text, .Length = 5,
       .Status = dtNoStatus, .Edit_Format = "99:99"},
      {.Id = "S_APPROVE_GRP", .Obj_Name = {"مجموعة الإعتماد", "Approval Groups"},
       .Caption = {"رقم مجموعة الإعتماد", "Approval Grp. ID"}, .Length = 8, .Pad = true,
       .Keys = "BASE_DICT_ID;BASE_DICT_VAL", .Table = "S_OBJ_DEF_TBL", .Search = "S_APPROVE_GRP_FORM",
       .Form = "O_APPROVE_GRP_FORM", .Init = "S_APPROVE_GRP"},
      {.Id = "S_DICT_OBJ_GRP", .Obj_Name = {"مجموعة العناصر", "Objects Groups"},
       .Caption = {"رقم مجموعة العناصر", "Objects Grp. ID"}, .Length = 8, .Pad = true,
       .Keys = "BASE_DICT_ID;BASE_DICT_VAL", .Table = "S_OBJ_DEF_TBL", .Search = "S_USER_GRP_FORM",
       .Form = "O_DICT_OBJ_GRP_FORM", .Init = "S_DICT_OBJ_GRP"},
      {.Id = "S_RATIO", .Obj_Name = {"النسبة", "Ratio"}, .Caption = {"النسبة", "Ratio"}, .Kind = K::Number, .Length = 15,
       .Dec = 3, .Init = "0", .Visible = true},
      {.Id = "S_DETAILED", .Obj_Name = {"تفصيلي", "Detailed"}, .Caption = {"تفصيلي", "Detailed"}, .Kind = K::Text,
       .Length = 100, .Status = dtNoStatus},
      {.Id = "S_LEVEL", .Obj_Name = {"المستوى", "Level"}, .Caption = {"المستوى", "Level"}, .Kind = K::Text,
       .Length = 100, .Status = dtNoStatus},
      {.Id = "S_HELD", .Obj_Name = {"موقوف", "Held"}, .Caption = {"موقوف", "Held"}, .Kind = K::Text, .Length = 100,
       .Status = dtNoStatus},
      {.Id = "S_MOBILE_DATA", .Obj_Name = {"أرقام الموبيل", "Mobiles Numbers"}, .Caption = {"رقم الموبيل", "Mobile Number"},
       .Length = 50, .Keys = "DICT_TYPE_ID;DICT_VAL_ID", .Table = "S_DICT_VAL_TBL", .Search = "S_DICT_VAL_FORM",
       .Init = "S_MOBILE_DATA", .Master = "S_DICT_TYPE", .Father = true, .Width = 20},
      {.Id = "S_DATE", .Obj_Name = {"التاريخ", "Date"}, .Caption = {"التاريخ", "Date"}, .Kind = K::Date, .Length = 100,
       .Status = dtNoStatus, .Caption_Id = "S_DATE"},
      // The reference, document and notes entries keep their own captions: the caption text ids the
      // older definitions gave them named other texts (a description, a date, a name).
      {.Id = "S_REF_NO", .Obj_Name = {"الرقم المرجعي", "Ref. No."}, .Caption = {"الرقم المرجعي", "Ref. No."},
       .Kind = K::Text, .Length = 100, .Keys = "REF_NO", .Status = dtNoStatus, .Names = "-"},
      {.Id = "S_DOC_DATE", .Obj_Name = {"تاريخ المستند", "Doc. Date"}, .Caption = {"تاريخ المستند", "Doc Date"},
       .Kind = K::Date, .Length = 100, .Status = dtNoStatus, .Caption_Id = "S_DATE"},
      {.Id = "S_DOC_ID", .Obj_Name = {"رقم المستند", "Doc ID"}, .Caption = {"رقم المستند", "Doc ID"}, .Kind = K::Text,
       .Length = 100, .Status = dtNoStatus},
      {.Id = "S_NOTES", .Obj_Name = {"ملاحظات", "Notes"}, .Caption = {"ملاحظات", "Notes"}, .Kind = K::Text,
       .Length = 100, .Status = dtNoStatus},
  };
  return dicts;
}

// Copies the plain fields first, then sets what depends on Kind and `Names`. Whatever a kind does
// not set keeps the default of T_Dict_Def; Data_Type, for one, is assigned for numbers only. The
// row itself is not changed, so it can be converted again for another module.
T_Dict_Def To_Def(const T_Sys_Dict& s) {
  T_Dict_Def def;
  def.Id = s.Id;
  def.Obj_Name = s.Obj_Name;
  def.Caption = s.Caption;
  def.Status = s.Status;
  def.Fld_Names = s.Keys;
  def.master_Table_Info_Name = s.Table;
  def.Search_id = s.Search;
  def.Form_id = s.Form;
  def.Auto_Type = s.Auto;
  def.Init_Value = s.Init;
  def.Master_Dict_Id = s.Master;
  // The definition keeps its flags as the digits '1' and '0'. Assigning the bool directly would
  // store the value 1 or 0 instead of the digit.
  def.Must_Has_Father = s.Father ? '1' : '0';
  def.Dict_Visible = s.Visible ? '1' : '0';
  def.Max_Width = s.Width;
  def.Caption_Id = s.Caption_Id;
  def.Date_Fld_Name = s.Date_Fld;
  def.Format.Edit_Format = s.Edit_Format;
  // The same for every system dictionary: no field of the row can switch it on.
  def.Use_System_Prefix = '0';
  switch (s.Kind) {
    case T_Sys_Kind::Code:
      // One level as long as the code.
      def.Format.Levels = {s.Length};
      // S_CLOSE_LEVEL, with length 2 and padding, gets one level of 2 and '1'; S_USER, with length
      // 20 and no padding, gets one level of 20 and '0'.
      def.Format.Pad_Zero = s.Pad ? '1' : '0';
      def.Ctrl_Type = T_Control_Type::IS_EDIT;
      break;
    // A number needs its data type set along with its control. S_LOCAL_AMOUNT leaves here with
    // length 15, 2 decimals, the number type and the numeric edit.
    case T_Sys_Kind::Number:
      def.Format.Length = s.Length;
      def.Format.Dec = s.Dec;
      def.Data_Type = T_Data_Type::IS_NUMBER;
      def.Ctrl_Type = T_Control_Type::IS_NUM_EDIT;
      break;
    case T_Sys_Kind::Text:
      def.Format.Length = s.Length;
      def.Ctrl_Type = T_Control_Type::IS_EDIT;
      break;
    // Differs from text by the control alone; both keep the default data type.
    case T_Sys_Kind::Date:
      def.Format.Length = s.Length;
      def.Ctrl_Type = T_Control_Type::IS_DATE_EDIT;
      break;
  }
  // Three outcomes. "-" gives no name fields even with a table (S_SAVED_REP), and so does an empty
  // value without one (S_TIME). An empty value with a table gives ANAME and LNAME (S_USER). Other
  // text is split into the two names.
  const std::string names = s.Names;
  if (names == "-" || (names.empty() && std::string(s.Table).empty())) {
    // no name fields
  } else if (names.empty()) {
    def.Name_AFld_Name = "ANAME";
    def.Name_LFld_Name = "LNAME";
  } else {
    // REP_ACAPTION;REP_LCAPTION yields the part before the semicolon for Arabic and the part after
    // it for Latin. Text without a semicolon would land whole in both fields, because npos + 1
    // wraps round to 0.
    const std::size_t at = names.find(';');
    def.Name_AFld_Name = names.substr(0, at);
    def.Name_LFld_Name = names.substr(at + 1);
  }
  return def;
}

// The data module of the system dictionaries, known by its type (the program's start-up keeps a bare
// data module per suite module too).
class TSystem_Dict : public TDLLModule {
 public:
  TSystem_Dict() : TDLLModule(SYSTEM_DICT_MODULE_ID) {}
};

}  // namespace

// Each column is written as name, type and size. ANAME and LNAME have to stay in the list: the
// S_FORM_ALARM row sets no `Names`, so To_Def points its name fields at these two columns.
void Declare_Form_Alarm_Table() {
  Register_Table_Schema("S_FORM_ALARM_TBL",
                        {"S_FORM_ALARM;C;20", "DICT_ID;C;50", "DATE_CTRL;C;100", "ID_CTRL;C;100", "OBJ_CTRL;C;100",
                         "DESCR_CTRL;C;100", "DATE_FIELD;C;100", "ID_FIELD;C;100", "OBJ_FIELD;C;100",
                         "OBJ_DICT_ID;C;50", "DESCR_AFIELD;C;100", "DESCR_LFIELD;C;100", "ANAME;C;200",
                         "LNAME;C;200", "FROM_ALARM_DAYS;N;10", "TO_ALARM_DAYS;N;10", "HELD;C;1"},
                        {{"COMP_ID", "S_FORM_ALARM"}});
}

// Builds a new module from the same table on each call and hands it to the caller. Keeping a
// second one out of the process is left to Create_System_Dict.
std::unique_ptr<TDLLModule> Make_System_Dict() {
  auto module = std::make_unique<TSystem_Dict>();
  for (const T_Sys_Dict& s : System_Dicts()) module->Add_Dict(To_Def(s));
  // Texts and dictionaries are added separately and may share an id without sharing wording: the
  // text S_LEVEL reads "Level No" while the dictionary S_LEVEL is captioned "Level". Removing a
  // text that a `Caption_Id` names would break that link.
  module->Add_Texts({
      {"S_DESCR", "الوصف", "Description"},
      {"S_NAME", "الإسم", "Name"},
      {"S_NOTES", "ملاحظات", "Notes"},
      {"S_BIRTH_DATE", "تاريخ الميلاد", "Birth Date"},
      {"S_DOC_NO", "رقم المستند", "Doc No"},
      {"S_DOC_DATE", "تاريخ المستند", "Doc Date"},
      {"S_YEAR", "السنة", "Year"},
      {"S_DATE", "التاريخ", "Date"},
      {"S_AMOUNT", "القيمة", "Amount"},
      {"S_GENDER", "الجنس", "Gender"},
      {"S_ADDRESS", "العنوان", "Address"},
      {"S_PHONE", "رقم الهاتف", "Phone No."},
      {"S_MOBILE", "رقم الجوال", "Mobile No"},
      {"S_EMAIL", "البريد الإلكتروني", "E-Mail"},
      {"S_LEVEL", "المستوى", "Level No"},
      {"S_DETAILED", "تفصيلي", "Detailed"},
      {"S_VOID", "ملغي", "Void"},
      {"S_HELD", "موقوف", "Held"},
      {"S_POSTED", "مرحل", "Posted"},
      {"S_REF_NO", "الرقم المرجعي", "Ref. No."},
      {"S_DICT_NAME", "إسم العنصر", "Object Name"},
      {"S_FROM_DATE", "من تاريخ", "From Date"},
      {"S_TO_DATE", "إلى تاريخ", "To Date"},
      {"S_CONTACT", "مسئول التواصل", "Contact Person"},
  });
  return module;
}

// May be called again. A later call finds the kept module and builds no second one, yet it still
// declares the table and asks for registration, and returns that call's answer.
T_Result Create_System_Dict() {
  Declare_Form_Alarm_Table();
  // The search goes by type and not by module id, because a different module can be kept under the
  // same id "00" and would be mistaken for this one.
  bool made = false;
  for (const TDLLModule* module : TDLL_module_list())
    if (dynamic_cast<const TSystem_Dict*>(module) != nullptr) made = true;
  // Ownership moves to the process here, before the registration, which is given just the module
  // id and no pointer.
  if (!made) Keep_Data_Module(Make_System_Dict());
  return register_module_data_modules(SYSTEM_DICT_MODULE_ID);
}

void Free_System_Dict() {}

}  // namespace zyl
