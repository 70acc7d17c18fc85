/*
 * Lists the ledger's tables, declares their schemas and keeps one descriptor for each.
 * create_gl_tables is the way in: it declares the schemas, then builds the TGL_Tables object from
 * the list and stores it in a process-wide slot. The code tables are declared here, while
 * vouchers, recurring vouchers, filters, sections, section reports and distributions each bring a
 * declaring function of their own. Freeing empties the slot but leaves the schemas declared, so
 * the tables can be created again.
 */
#include "ledger/gl_tables.h"

#include "database/system_tables.h"
#include "database/table_registry.h"
#include "foundation/text.h"
#include "ledger/distribution.h"
#include "ledger/gl_filters.h"
#include "ledger/gl_section_reports.h"
#include "ledger/gl_sections.h"
#include "ledger/jv_tables.h"
#include "ledger/recurring.h"

namespace zyl {

namespace {

// The list, in declaration order. Master tables first, then what is written per voucher.
const std::vector<T_GL_Table> kGLTables = {
    {"ACC_TABLE", "74", "ACC", "دليل الحسابات", "Chart of Accounts"},
    {"CC_TABLE", "70", "CC", "مراكز التكلفة", "Cost Centers"},
    {"PRJ_TABLE", "71", "PRJ", "الأنشطة", "Activities"},
    {"CURR_TBL", "72", "CURR", "العملات", "Currencies"},
    {"WHEEL_NO_TBL", "76", "ID", "الأرقام التحليلية", "Analytical Numbers"},
    {"DOC_TBL", "7G", "DOC", "أنواع المستندات", "Source Document Types"},
    {"JVR_TYPE_TBL", "7A", "JVR_TYPE", "ملف أنواع اليوميات", "JVR Types Table"},
    {"JVR_HEADER_TBL", "7B", "", "ملف القيود الرئيسي", "JVR Header Table"},
    {"TRANSACTION_TBL", "7C", "", "ملف حركة القيود", "JVR Transactions Table"},
    {"JVR_HEADER_PREVIEW_TBL", "7P", "", "ملف القيود الرئيسي للمراجعة", "JVR Header Preview Table"},
    {"TRANSACTION_PREVIEW_TBL", "7P1", "", "ملف حركة القيود للمراجعة", "JVR Transactions Preview Table"},
    {"GL_MODULE_JV_TBL", "7CM", "", "ملف حركة القيود", "JVR Transactions Table"},
    {"ACC_BUDGET_TBL", "7J", "", "ملف الموازنة التقديرية", "Budgets Table"},
    {"RECU_HEADER_TBL", "7R", "GL_RECU", "ملف القيود التكرارية", "Recurring JVR Table"},
    {"RECU_TRANS_TBL", "7R1", "", "ملف حركة القيود التكرارية", "Recurring JVR Lines Table"},
    {"GL_DISTR_TBL", "7DS", "", "ملف التوزيعات", "Distributions Table"},
    {"GL_DISTR_DETAIL_TBL", "7DS1", "", "ملف نسب التوزيعات", "Distribution Ratios Table"},
    {"GL_DISTR_RUN_TBL", "7DS2", "", "ملف عمليات التوزيع", "Distribution Operations Table"},
    {"GL_SEC_TBL", "7S", "GL_SEC", "ملف مقاطع القوائم المالية", "Statement Sections Table"},
    {"GL_SEC_DETAIL_TBL", "7S1", "", "ملف أرقام المقاطع", "Section Codes Table"},
    {"GL_SEC_REP_TBL", "7SR", "GL_SEC_REP", "ملف تقارير المقاطع", "Section Reports Table"},
    {"GL_SEC_REP_DETAIL_TBL", "7SR1", "", "ملف مقاطع التقارير", "Section Report Rows Table"},
    {"GL_FILTER_TBL", "7SI", "GL_FILTER", "ملف المرشحات", "Filters Table"},
    {"GL_FILTER_ITEM_TBL", "7SI1", "", "ملف بنود المرشحات", "Filter Items Table"},
    {"GL_TRANS_VIEW_TBL", "7CALL", "", "ملف حركة القيود", "JVR Transactions Table"},
};

// Names and descriptions of every ledger code, both languages.
const T_Strings kNameColumns = {"ASHORT;C;200", "LSHORT;C;200", "ANAME;C;250", "LNAME;C;250"};

// Puts the parts one after another in the order given, so the key column comes first and the names
// follow it. For CURR_TBL that is 1 + 4 + 5 = 10 columns.
T_Strings Join(std::initializer_list<T_Strings> parts) {
  T_Strings all;
  for (const T_Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A levelled code of a master table: the code, its names, its level, the detail and held flags, the
// code of the consolidation company it consolidates to and the record owner of the business class.
T_Strings Levelled_Code_Columns(const char* code_spec) {
  // Gives 1 + 4 + 6 = 11 columns. A change here reaches the accounts, cost centers, activities and
  // analytical numbers at once.
  return Join({{code_spec},
               kNameColumns,
               {"ID_LEVEL;N;20", "DETAILED;L;1", "HELD;L;1", "CNSLD_ID;C;50", "SECURED;L;1", "REC_OWNER;C;1"}});
}

// Has no guard against a second run; Declare_GL_Tables provides it.
void Declare() {
  // An account can carry a cost center, an activity and a currency. Those columns have the widths
  // of the keys they refer to, 50, 50 and 20, and should change together with them.
  Register_Table_Schema("ACC_TABLE",
                        Join({Levelled_Code_Columns("GL_AC_ID;C;50"),
                              {"GL_AC_REF_NO;C;50", "AC_GRP;C;2", "AC_RSLT;C;2", "CASH_FLOW;C;2",
                               "B_S_AC_TYPE;C;2", "HAS_BUDGET;L;1", "HAS_CURR_DIFF;L;1", "LNK2WHL_NO;L;1",
                               "HAS_SUB;L;1", "CC_ID;C;50", "PRJ_ID;C;50", "CURR_ID;C;20"}}),
                        {{"GL_AC_ID"}});
  Register_Table_Schema("CC_TABLE", Levelled_Code_Columns("CC_ID;C;50"), {{"CC_ID"}});
  Register_Table_Schema("PRJ_TABLE", Levelled_Code_Columns("PRJ_ID;C;50"), {{"PRJ_ID"}});
  // Adds the account to the shared columns, as wide as the key of ACC_TABLE.
  Register_Table_Schema("WHEEL_NO_TBL", Join({Levelled_Code_Columns("ID_ID;C;50"), {"GL_AC_ID;C;50"}}),
                        {{"ID_ID"}});
  // Currencies, document types and JV types have no levels, so they take just the shared names and
  // leave out ID_LEVEL, DETAILED and HELD.
  Register_Table_Schema("CURR_TBL",
                        Join({{"CURR_ID;C;20"},
                              kNameColumns,
                              {"PUR_RATE;N;20", "SAL_RATE;N;20", "REF_NO;C;20", "SECURED;L;1", "REC_OWNER;C;1"}}),
                        {{"CURR_ID"}});
  Register_Table_Schema("DOC_TBL", Join({{"DOC_TYPE;C;50"}, kNameColumns, {"SECURED;L;1", "REC_OWNER;C;1"}}),
                        {{"DOC_TYPE"}});
  Register_Table_Schema("JVR_TYPE_TBL",
                        Join({{"JVR_TYPE;C;20"},
                              kNameColumns,
                              {"AUTO_NUM;L;1", "AUTO_TYPE;C;1", "AUTO_PRE;C;20", "AUTO_POST;C;20",
                               "START_NUM;N;20", "WIDTH;N;20", "PAD_ZERO;L;1", "CURR_JVR;L;1", "OPEN_JV;L;1",
                               "CC_ID;C;50", "PRJ_ID;C;50", "CNSLD_ID;C;20", "CATEGORY;C;2", "SECURED;L;1",
                               "REC_OWNER;C;1"}}),
                        {{"JVR_TYPE"}});
}

// Returned by reference so that creating can fill the slot and freeing can empty it. It is null
// until the first create.
std::unique_ptr<TGL_Tables>& Module_Slot() {
  static std::unique_ptr<TGL_Tables> module;
  return module;
}

}  // namespace

const std::vector<T_GL_Table>& GL_Table_List() {
  return kGLTables;
}

const T_GL_Table* Find_GL_Table(std::string_view name) {
  // Only the searched name is normalised, not the entry's, so names in the list must be written in
  // upper case to be found.
  const std::string key = Key_Text(name);
  for (const T_GL_Table& entry : kGLTables)
    if (key == entry.Name) return &entry;
  return nullptr;
}

void Declare_GL_Tables() {
  // Stays set after free_gl_tables, so creating the tables a second time does not declare the
  // schemas again.
  static bool declared = false;
  if (declared) return;
  declared = true;
  Declare();
  Declare_JV_Tables();
  Declare_Recurring_Tables();
  Declare_Filter_Tables();
  Declare_Section_Tables();
  Declare_Section_Report_Tables();
  Declare_Distribution_Tables();
}

TGL_Tables::TGL_Tables() {
  // The descriptors are made in list order; an entry without a dictionary passes on its empty
  // Dict_Id.
  for (const T_GL_Table& entry : kGLTables) {
    auto table = std::make_unique<O_Table_Info>(nullptr);
    table->Name(entry.Name);
    table->Module_Id("GL");
    table->Table_Id(entry.Table_Id);
    table->DB_Type(T_DB_TYPE::DATA_DB_TYPE);
    table->Dict_Id(entry.Dict_Id);
    table->Logical_Name.Assign(entry.AName, entry.LName);
    // The transactions view is made by Create_GL_Trans_View, never by preparing a location.
    if (Key_Text(entry.Name) == GL_TRANS_VIEW_TBL) table->Table_Type = T_Table_Type::ttView;
    // Held by pointer, so a descriptor keeps its address while the vector grows and the pointers
    // Table() gives out remain good.
    f_tables.push_back(std::move(table));
  }
}

// Defined here because the header only forward-declares O_Table_Info, and destroying the
// unique_ptrs needs the complete type.
TGL_Tables::~TGL_Tables() = default;

// Both names are normalised, so the caller's letter case does not matter. The descriptor still
// belongs to this object.
O_Table_Info* TGL_Tables::Table(std::string_view name) const {
  const std::string key = Key_Text(name);
  for (const auto& table : f_tables)
    if (Key_Text(table->Name()) == key) return table.get();
  return nullptr;
}

void create_gl_tables() {
  std::unique_ptr<TGL_Tables>& module = Module_Slot();
  // An existing module is kept as it is, so pointers already handed out survive repeated calls.
  if (module) return;
  Declare_GL_Tables();
  module = std::make_unique<TGL_Tables>();
}

// Destroys the descriptors, so pointers obtained earlier from GL_Tables() or Table() must not be
// used after this. Calling it with nothing created is harmless.
void free_gl_tables() {
  Module_Slot().reset();
}

// Lends the module without giving it up; the result is null again after free_gl_tables.
TGL_Tables* GL_Tables() {
  return Module_Slot().get();
}

}  // namespace zyl
