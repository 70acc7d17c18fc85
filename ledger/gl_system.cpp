/*
 * Builds the ledger's data module and hands it to the framework's registries. Start_GL_Module
 * drives it: it creates the table descriptors, looks for a ledger module already in the module
 * list, makes and hands over one if there is none, and then registers. The module is filled by
 * three helpers that add dictionaries, messages and the code-usage list. What lasts between calls
 * lives outside, in the module registry and in the slot that holds the ledger's tables.
 */
#include "ledger/gl_system.h"

#include <set>

#include "dictionary/dict_entry.h"
#include "ledger/gl_names.h"
#include "ledger/gl_tables.h"

namespace zyl {

namespace {

using enum T_Auto_Number_Type;

// Each dictionary refers to its table by logical name and to its key by column name. These must
// match the table list and the schemas of the ledger's tables, so renaming a table or a key column
// there means changing it here too.
void Add_Dictionaries(TDLLModule& gl) {
  // Accounts: 1-22-333-4444, thirteen characters with the separators, padded with zeros.
  gl.Add_Dict({.Id = "ACC",
               .Obj_Name = {"حساب الأستاذ العام", "GL Account"},
               .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {1, 2, 3, 4}},
               .Caption = {"رقم الحساب", "Account No."},
               .Name_AFld_Name = "ASHORT",
               .Name_LFld_Name = "LSHORT",
               .Fld_Names = "GL_AC_ID",
               .Search_id = "TS_GL_AC",
               .Form_id = "GL_AC_FORM",
               .Class_id = "GL_AC",
               .master_Table_Info_Name = "ACC_TABLE",
               .Dict_Visible = '1',
               .Detailed_Fld_Name = "DETAILED",
               .Level_Fld_name = "ID_LEVEL"});
  // One row for each dictionary that differs from its neighbours in these few values only; the
  // loop below turns a row into a full definition.
  struct Code {
    const char* id;
    T_Dict_Text_Def name;
    // Has to fit the key column the table's schema declares: 40 against 50 for CC_ID, and exactly
    // 20 against 20 for CURR_ID.
    std::int32_t length;
    const char* name_field;  // "A" for ASHORT/LSHORT, anything else ANAME/LNAME
    const char* key;
    const char* search;
    const char* form;
    const char* table;
    // True for tables whose schema includes DETAILED and ID_LEVEL. CURR_TBL and DOC_TBL have
    // neither column, so their dictionaries must leave both field names empty.
    bool levelled;
  };
  const Code codes[] = {
      {"CC", {"مركز التكلفة", "Cost Center"}, 40, "A", "CC_ID", "TS_GL_CC", "CC_FORM", "CC_TABLE", true},
      {"PRJ", {"النشاط", "Activity"}, 40, "A", "PRJ_ID", "TS_GL_PRJ", "PRJ_FORM", "PRJ_TABLE", true},
      {"ID", {"الرقم التحليلى", "Analytical No."}, 40, "N", "ID_ID", "TS_GL_ID", "ID_FORM", "WHEEL_NO_TBL", true},
      {"CURR", {"العملة", "Currency"}, 20, "N", "CURR_ID", "TS_GL_Curr", "CURR_FORM", "CURR_TBL", false},
      {"DOC", {"نوع المستند", "Document Type"}, 40, "N", "DOC_TYPE", "TS_GL_DOC", "DOC_FORM", "DOC_TBL", false},
  };
  for (const Code& code : codes) {
    // The string_view makes this a comparison of text; == between the two char pointers would
    // compare addresses. "CC" thus shows ASHORT and LSHORT, "CURR" shows ANAME and LNAME.
    const bool short_names = std::string_view(code.name_field) == "A";
    gl.Add_Dict({.Id = code.id,
                 .Obj_Name = code.name,
                 .Format = {.Length = code.length},
                 .Name_AFld_Name = short_names ? "ASHORT" : "ANAME",
                 .Name_LFld_Name = short_names ? "LSHORT" : "LNAME",
                 .Fld_Names = code.key,
                 .Search_id = code.search,
                 .Form_id = code.form,
                 .master_Table_Info_Name = code.table,
                 .Dict_Visible = '1',
                 .Detailed_Fld_Name = code.levelled ? "DETAILED" : "",
                 .Level_Fld_name = code.levelled ? "ID_LEVEL" : ""});
  }
  // Written out apart from the loop because it also sets Class_id and Max_Width, which the Code
  // rows do not carry. Its length of 20 takes up the full width of the JVR_TYPE column.
  gl.Add_Dict({.Id = "JVR_TYPE",
               .Obj_Name = {"نوع اليومية", "JVR Type"},
               .Format = {.Length = 20},
               .Name_AFld_Name = "ANAME",
               .Name_LFld_Name = "LNAME",
               .Fld_Names = "JVR_TYPE",
               .Search_id = "S_GL_JVR_TYPE",
               .Form_id = "B_GL_JVR_TYPE",
               .Class_id = "JVR_TYPE",
               .master_Table_Info_Name = "JVR_TYPE_TBL",
               .Max_Width = 20,
               .Dict_Visible = '1'});
  // The voucher; every JV type numbers its vouchers through a dictionary of its own derived from it.
  gl.Add_Dict({.Id = "JVR",
               .Obj_Name = {"اليوميات", "Journal Voucher"},
               .Status = T_Dict_Status::dtVoucher,
               .Format = {.Length = 12},
               .Name_AFld_Name = "ANAME",
               .Name_LFld_Name = "LNAME",
               .Fld_Names = "JVR_TYPE;TRANS_NO",
               .Search_id = "SEARCH_JVR",
               .Form_id = "JVR_FORM",
               .master_Table_Info_Name = "JVR_HEADER_TBL",
               .Max_Width = 12,
               .Dict_Visible = '1',
               .Auto_Type = atContinous,
               .Date_Fld_Name = "TRANS_DATE"});
  // The voucher's lines and reference number; the amount dictionaries (GL_DECIMALS and
  // GL_CURR_DECIMALS give them their decimals when the parameters are saved).
  gl.Add_Dict({.Id = "GL_JVR_DETAIL", .Obj_Name = {"حركة القيود", "JV Lines"}, .Fld_Names = "JVR_TYPE;TRANS_NO",
               .master_Table_Info_Name = "TRANSACTION_TBL"});
  // Shares JVR_HEADER_TBL with the voucher dictionary but is keyed by REF_NO instead of type and
  // number.
  gl.Add_Dict({.Id = "GL_JV_REF_NO", .Obj_Name = {"رقم المرجعي للقيد", "JV. Ref No."}, .Format = {.Length = 40},
               .Fld_Names = "REF_NO", .master_Table_Info_Name = "JVR_HEADER_TBL"});
  // Recurring vouchers: eight characters, one level, padded with zeros.
  gl.Add_Dict({.Id = "GL_RECU",
               .Obj_Name = {"القيود التكرارية", "Recurring JVR"},
               .Format = {.Length = 8, .Pad_Zero = '1'},
               .Name_AFld_Name = "ANAME",
               .Name_LFld_Name = "LNAME",
               .Fld_Names = "RECU_ID",
               .Form_id = "B_GL_RECU",
               .master_Table_Info_Name = "RECU_HEADER_TBL",
               .Dict_Visible = '1'});
  // Sections of the statements: eight characters, one level, padded with zeros.
  gl.Add_Dict({.Id = "GL_SEC",
               .Obj_Name = {"مقاطع القوائم المالية", "Statement Sections"},
               .Format = {.Length = 8, .Pad_Zero = '1'},
               .Name_AFld_Name = "ANAME",
               .Name_LFld_Name = "LNAME",
               .Fld_Names = "SEC_ID",
               .Form_id = "B_GL_SEC",
               .master_Table_Info_Name = "GL_SEC_TBL",
               .Dict_Visible = '1'});
  // Section reports: eight characters, one level, padded with zeros.
  gl.Add_Dict({.Id = "GL_SEC_REP",
               .Obj_Name = {"تقارير المقاطع المالية", "Section Reports"},
               .Format = {.Length = 8, .Pad_Zero = '1'},
               .Name_AFld_Name = "ANAME",
               .Name_LFld_Name = "LNAME",
               .Fld_Names = "SEC_REP_ID",
               .Form_id = "B_GL_SEC_REP",
               .master_Table_Info_Name = "GL_SEC_REP_TBL",
               .Dict_Visible = '1'});
  // Filters of the statements: eight characters, one level, padded with zeros.
  gl.Add_Dict({.Id = "GL_FILTER",
               .Obj_Name = {"المرشحات", "Filters"},
               .Format = {.Length = 8, .Pad_Zero = '1'},
               .Name_AFld_Name = "ANAME",
               .Name_LFld_Name = "LNAME",
               .Fld_Names = "FILTER_ID",
               .Form_id = "B_GL_FILTER",
               .master_Table_Info_Name = "GL_FILTER_TBL",
               .Dict_Visible = '1'});
  // The three amount dictionaries name no table and no key field; they carry only a number of
  // decimals. The two amounts start with two, as in 12.50, and the rate with five, as in 3.75000.
  gl.Add_Dict({.Id = "S_LOCAL_AMOUNT", .Obj_Name = {"المبلغ", "Amount"}, .Format = {.Dec = 2}});
  gl.Add_Dict({.Id = "S_CURR_AMOUNT", .Obj_Name = {"مبلغ العملة", "Currency Amount"}, .Format = {.Dec = 2}});
  gl.Add_Dict({.Id = "S_CURR_RATE", .Obj_Name = {"سعر العملة", "Currency Rate"}, .Format = {.Dec = 5}});
}

// Copies the message list into one string component in both languages. The component is built
// completely before the module takes it over.
void Add_GL_Messages(TDLLModule& gl) {
  auto strings = std::make_unique<O_Strings>();
  strings->Name = "GL_Messages";
  strings->Offset = 0;
  // The catalogue keeps one text per number: the first row of a repeated number is the one filed.
  std::set<std::int32_t> filed;
  for (const T_String_Def& message : GL_Message_List()) {
    // insert() reports false in .second when the number is already in the set, so a later row with
    // that number is passed over. If 10 appears twice, the text of its first row stays.
    if (!filed.insert(message.ID).second) continue;
    // Add() returns a reference to the new item, and the fields are filled in through it.
    O_StringItem& item = strings->Strings.Add();
    item.ID = message.ID;
    item.AText = message.AText;
    item.LText = message.LText;
  }
  // Ownership moves to the module here; strings is null afterwards and must not be used again.
  gl.Add_Component(std::move(strings));
}

// Each row ties a dictionary to one column of one table, so a dictionary has as many rows as
// places listed for it: CC has three, its own table, the accounts and the transactions. ID and
// Dict_Id can differ, as in "WHEEL_NO", whose codes belong to dictionary "ID". When a new table
// column is to count as a use of a GL code, it needs a row here.
void Add_Code_Usage(TDLLModule& gl) {
  O_Flds_Trans& usage = gl.Add_Flds_Trans({
      {.ID = "CC", .Dict_Id = "CC", .master_table_Info_name = "CC_TABLE", .Fld_Name = "CC_ID"},
      {.ID = "CC", .Dict_Id = "CC", .master_table_Info_name = "ACC_TABLE", .Fld_Name = "CC_ID"},
      {.ID = "CC", .Dict_Id = "CC", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "CC_ID"},
      {.ID = "ACC", .Dict_Id = "ACC", .master_table_Info_name = "ACC_TABLE", .Fld_Name = "GL_AC_ID"},
      {.ID = "ACC", .Dict_Id = "ACC", .master_table_Info_name = "ACC_BUDGET_TBL", .Fld_Name = "GL_AC_ID"},
      {.ID = "ACC", .Dict_Id = "ACC", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "GL_AC_ID"},
      {.ID = "WHEEL_NO", .Dict_Id = "ID", .master_table_Info_name = "WHEEL_NO_TBL", .Fld_Name = "ID_ID"},
      {.ID = "WHELL_NO", .Dict_Id = "ID", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "ID_ID"},
      {.ID = "CURR", .Dict_Id = "CURR", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "CURR_ID"},
      {.ID = "DOC", .Dict_Id = "DOC", .master_table_Info_name = "DOC_TBL", .Fld_Name = "DOC_TYPE"},
      {.ID = "DOC_TYPE", .Dict_Id = "DOC", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "DOC_TYPE"},
      {.ID = "JVR_TYPE", .Dict_Id = "JVR_TYPE", .master_table_Info_name = "JVR_TYPE_TBL", .Fld_Name = "JVR_TYPE"},
      {.ID = "JVR_TYPE", .Dict_Id = "JVR_TYPE", .master_table_Info_name = "JVR_HEADER_TBL", .Fld_Name = "JVR_TYPE"},
      {.ID = "JVR_TYPE", .Dict_Id = "JVR_TYPE", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "JVR_TYPE"},
      {.ID = "PRJ", .Dict_Id = "PRJ", .master_table_Info_name = "PRJ_TABLE", .Fld_Name = "PRJ_ID"},
      {.ID = "PRJ", .Dict_Id = "PRJ", .master_table_Info_name = "ACC_TABLE", .Fld_Name = "PRJ_ID"},
      {.ID = "PRJ", .Dict_Id = "PRJ", .master_table_Info_name = "TRANSACTION_TBL", .Fld_Name = "PRJ_ID"},
      {.ID = "GL_RECU", .Dict_Id = "GL_RECU", .master_table_Info_name = "RECU_HEADER_TBL", .Fld_Name = "RECU_ID"},
  });
  // The name goes on through the reference that Add_Flds_Trans returned, after the rows are in.
  usage.Name = "GL_FIELDS_TRANSACTION";
}

// The ledger's own data module. The program's start-up also keeps a bare data module per suite
// module, "GL" among them, so the ledger's is known by its type, not by its module id.
class TGL_Data_Module : public TDLLModule {
 public:
  // Takes the same module id as the bare module, so a search by id could not tell the two apart.
  TGL_Data_Module() : TDLLModule(GL_MODULE_ID) {}
};

}  // namespace

// Returned as a TDLLModule but made as a TGL_Data_Module, and that must stay so: Start_GL_Module
// finds the module by its real type, and with a plain TDLLModule it would add another on each
// call.
std::unique_ptr<TDLLModule> Make_GL_System() {
  auto gl = std::make_unique<TGL_Data_Module>();
  Add_Dictionaries(*gl);
  Add_GL_Messages(*gl);
  Add_Code_Usage(*gl);
  return gl;
}

T_Result Start_GL_Module() {
  // Does nothing if the tables are already there, which lets the whole start be repeated.
  create_gl_tables();
  bool made = false;
  // Looks through the live list instead of keeping a flag, so once the registries have been freed,
  // the next start finds no ledger module and makes a new one.
  for (const TDLLModule* module : TDLL_module_list())
    if (dynamic_cast<const TGL_Data_Module*>(module) != nullptr) made = true;
  // The new module is given away here; nothing in this function holds on to it.
  if (!made) Keep_Data_Module(Make_GL_System());
  // Runs on repeated starts too, and its result is what the caller gets, whether or not a module
  // was just made.
  return register_module_data_modules(GL_MODULE_ID);
}

// Frees the table descriptors and leaves the data module in its registry. A later start builds the
// tables again and reuses that module if it is still listed.
void Stop_GL_Module() {
  free_gl_tables();
}

}  // namespace zyl
