#pragma once

// The journal voucher service. TC_GL_JVR is one voucher: a header row of JVR_HEADER_TBL and its lines
// in TRANSACTION_TBL (jv_tables.h). Every road that writes a voucher goes through it: the JV form
// later, and every process that generates vouchers (module documents, currency differences,
// recurring, distribution, closing, consolidation). So the checks the JV form makes before and after a
// save, and the class's own rules, run in one place:
//
//   Check_Voucher (what the form checks first): lines present (GL message 36); the lines themselves
//     (Check_Lines, below); with GL_EMPTY_CC "0" a cost centre somewhere on the voucher (17), with
//     GL_EMPTY_PRJ "0" a project (18); a rate above 0 on every currency line (-1223); the cell checks
//     of the lines' codes (Check_Line_Codes: a detailed analytical number, -1212; a cost centre or
//     activity that is the type's default, or no type's default on a type without one, GL messages 7
//     and 8); a typed number of a new voucher that is stored already (-1117);
//     the date in an open GL period (-1152); debit equal to credit
//     after rounding to the amount decimals (GL message 56; a preview voucher is accepted and marked
//     instead).
//   JVR_VoucherBefore_Save (the class's event, inside Save2Disk): Adjust_Curr_Diff and the balance,
//     the income-analysis rule, fill_period, the type's numbering dictionary bound to TRANS_NO, the
//     JV-type rules (default cost centre and project, local lines without currency amounts, currency
//     lines refused on a type without currencies), and the lines ordered debit first.
//   After_Save_JVR (inside the save's unit of work): the stored lines summed again; sums that differ
//     after rounding refuse the save, which then leaves nothing.
// The lines (Check_Lines), what the voucher form's cells refuse, so that no writer can store a line
// that drops out of the balances: a line without an account (GL message 36), a negative amount
// (-1215), an amount that is no finite number or is wider than its column at the voucher's decimals
// (VALUE_REFUSED naming the column), an account not in the chart (-1106), a summary account (DETAILED "0": -1105), a held
// account (-1109), a voucher whose amounts are all 0 (GL message 11), and the analytical numbers. The
// before-save event runs them too, so a generated voucher saved by Save2Disk is refused the same way
// (Save2Disk then answers the refusal's code).
// Analytical numbers, for every line whose account exists: an account linked to analytical numbers
// (LNK2WHL_NO) or with sub-ledgers (HAS_SUB) needs one (GL message 67); a number must exist (GL
// message 10); a number bound to an account must be on that account's lines (GL message 66), and a
// linked account takes only numbers bound to it (GL message 10, as the line's cell refuses it).
// The chart is read once per save for all the voucher's accounts (one statement, each code a bound
// value), and so are the analytical numbers.
// Save_Voucher runs the three; the header, the lines (each carrying the header's TRANS_DATE, PERIOD,
// VOID, POSTED and CONSLD), the number drawn from the type's dictionary, the cross references and the
// audit row are one unit of work.
//
// Balances are compared after rounding both sums to the amount decimals (the decimals of the
// dictionary S_LOCAL_AMOUNT, else GL_DECIMALS, else 2): float sums of the same amounts can differ in
// the last bit, and the tolerance of Adjust_Curr_Diff (0.02) is a rounded amount too.
//
// Post and UnPost change the header and its lines together in one unit of work; a consolidated
// voucher is never un-posted. Preview switches the header and line tables to their preview twins;
// numbers are then drawn from the preview header table only for the time of the save (the numbering
// dictionary takes the class's table inside the save and gets its own back on every exit), so a
// failure can never leave real numbering on the preview table. A preview voucher's key is (JVR_TYPE,
// TRANS_NO, JVR_SOURCE) on its header and its lines, JVR_SOURCE the instance's marker name.
//
// User-interface thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/master_class.h"
#include "foundation/enums.h"
#include "ledger/gl_names.h"

namespace zyl {

class T_Session_Transaction;

// GL messages of the voucher service (the GL message list, gl_names.h: a GL message is answered by
// its positive number).
inline constexpr T_Result GL_MSG_JV_NOT_SAVED = 65;  // "Can not save this Journal Voucher ..."
inline constexpr T_Result GL_MSG_EMPTY_JV = 36;      // "Empty A/c is not allowed in JV"
inline constexpr T_Result GL_MSG_PRJ_REQUIRED = 18;  // "... Cann't leave Project/Activity Id empty"
inline constexpr T_Result GL_MSG_CURR_DIFF_ACC_MISSING = 38;
inline constexpr T_Result GL_MSG_CURR_DIFF_JV_MISSING = 39;
inline constexpr T_Result GL_MSG_ZERO_JV = 11;       // "... debit and credit equal zero"
inline constexpr T_Result CURR_RATE_INCORRECT = -1223;  // "Currency rate is incorrect"
inline constexpr T_Result JV_NUMBER_TAKEN = -1117;      // "Can not generate key": the typed number is stored
inline constexpr T_Result JV_STORED_POSTED = -1125;     // "Record was posted": a stored voucher posted or consolidated

// What the voucher service needs of an account of the chart.
struct T_GL_Line_Account {
  std::string group;     // AC_GRP
  bool summary = false;  // DETAILED "0"
  bool held = false;     // HELD "1"
  bool linked = false;   // LNK2WHL_NO "1": takes analytical numbers bound to it
  bool has_sub = false;  // HAS_SUB "1"
};
// The chart's rows of the codes, read with one statement (one per 50 codes); a code not in the chart
// is absent. Rows read before are kept while nothing was written on the chart's connection or
// committed to its database by any other connection or process since (on SQLite; servers read every
// time).
T_Result Read_Line_Accounts(std::string_view session_id, const std::set<std::string>& codes,
                            std::map<std::string, T_GL_Line_Account>& accounts);
// A voucher save's own writes keep the chart rows: the mark is taken before them (valid while the
// rows are current and nothing else has been written), and Note_Voucher_Writes after them counts
// them as the save's own. Nothing else may be written between the two.
struct T_Chart_Writes_Mark {
  bool valid = false;
  std::uint64_t own = 0;
};
T_Chart_Writes_Mark Chart_Writes_Mark();
void Note_Voucher_Writes(const T_Chart_Writes_Mark& mark);
// The analytical numbers that exist, each with the account it is bound to (empty for none) and
// whether it is a summary number (DETAILED not "1"), read with one statement.
struct T_GL_Analytical_Number {
  std::string account;
  bool summary = false;
};
T_Result Read_Analytical_Numbers(std::string_view session_id, const std::set<std::string>& numbers,
                                 std::map<std::string, T_GL_Analytical_Number>& found);
// The analytical numbers that exist and the account each is bound to (empty for none), read with one
// statement.
T_Result Read_Analytical_Accounts(std::string_view session_id, const std::set<std::string>& numbers,
                                  std::map<std::string, std::string>& bound_to);
inline constexpr T_Result GL_MSG_CC_OF_OTHER_TYPE = 7;   // "Error...This Cost Center is defined with other JVR Type"
inline constexpr T_Result GL_MSG_PRJ_OF_OTHER_TYPE = 8;  // "Error...This Project is defined with other JVR Type"
inline constexpr T_Result SUMMARY_CODE_NOT_ALLOWED = -1212;  // "Summary Code is not Allowed"

// A line's cost centre (activity when not cost_centre) against the JV types: on a type with a
// default one only that code; on a type without, no code that some JV type has as its default. 0, or
// GL message 7 (8 for an activity).
T_Result JV_Type_Analysis_Check(std::string_view session_id, std::string_view type_default, std::string_view code,
                                bool cost_centre);

// What a caller fills to add one line.
struct T_GL_JVR_Detail {
  std::string ID, GL_Ac, GL_Id, CC_id, PRJ_id, Trans_Type, Doc_No, Org_Doc_Type, Org_Doc_No, Doc_Date, Curr_ID;
  long double Debit = 0, Credit = 0, Curr_Debit = 0, Curr_Credit = 0, Curr_Rate = 0;
  std::string ADescr, LDescr;
};

enum class T_Optimize_Side { Both, Debit, Credit };

// The decimals of local amounts, currency amounts and rates for the session.
int Local_Amount_Decimals(std::string_view session_id);
int Curr_Amount_Decimals(std::string_view session_id);
int Curr_Rate_Decimals(std::string_view session_id);

// The running instance's marker name: preview rows carry it in JVR_SOURCE so that each instance finds
// and clears only its own.
std::string GL_Instance_Marker_Name();

class TC_GL_JVR : public TVoucher_Class {
 public:
  explicit TC_GL_JVR(O_Component* owner = nullptr, std::string_view session_id = {},
                     std::string_view owner_module_id = "GL");

  // --- header
  O_Property* JVR_TYPE = nullptr;
  O_Property* TRANS_NO = nullptr;
  O_Property* TRANS_DATE = nullptr;
  O_Property* ANAME = nullptr;
  O_Property* LNAME = nullptr;
  O_Property* VOID = nullptr;
  O_Property* POSTED = nullptr;
  O_Property* CONSLD = nullptr;
  O_Property* PERIOD = nullptr;
  O_Property* JVR_SOURCE = nullptr;
  O_Property* REF_NO = nullptr;
  O_Property* GL_POST_BATCH_ID = nullptr;
  O_Property* DISTR_ID = nullptr;
  O_Property* CONSALID_VOUCHER_ID = nullptr;
  O_Property* RECURRING_VOUCHER_ID = nullptr;
  O_Property* S_PARAM = nullptr;
  // --- lines
  O_Detailed_Attributes* JVR_TRANS = nullptr;
  O_Detail_Property *GL_AC_ID = nullptr, *ID_ACC = nullptr, *CC_ID = nullptr, *PRJ_ID = nullptr;
  O_Detail_Property *DEBIT = nullptr, *CREDIT = nullptr, *CUR_DEBIT = nullptr, *CUR_CREDIT = nullptr;
  O_Detail_Property *CURR_ID = nullptr, *CURR_RATE = nullptr, *ADESCR = nullptr, *LDESCR = nullptr;
  O_Detail_Property *ROW_COUNT = nullptr, *DOC_TYPE = nullptr, *DOC_NO = nullptr, *DOC_DATE = nullptr;
  O_Detail_Property *DOC_AMOUNT = nullptr, *ORG_DOC_TYPE = nullptr, *ORG_DOC_NO = nullptr;
  O_Detail_Property *APPLY2DOC = nullptr, *CURR_DIFF_ID = nullptr, *AC_GRP = nullptr, *VALUE_DATE = nullptr;

  O_Abs_Detail_Class& Lines() const { return *Get_Detail_Class(0); }
  int Lines_Count() const { return Lines().Rows_Count(); }

  O_Abs_Property* Type_Prop() const { return JVR_TYPE; }
  O_Abs_Property* No_Prop() const { return TRANS_NO; }
  T_Logic Is_Posted_before() const;
  T_Logic Is_Void() const;
  T_Logic IS_CONSALIDATED_BEFORE() const;
  void IS_CONSALIDATED_BEFORE(T_Logic value);

  // The type, and TRANS_NO bound to the type's numbering dictionary.
  void Set_JVR_Type(std::string_view jv_type);
  void Bind_Number_Dict();

  // --- lines
  // The line's row.
  int Add_Trans_Line(const T_GL_JVR_Detail& detail);
  // The lines in order, their rows added in one step.
  void Add_Trans_Lines(const std::vector<T_GL_JVR_Detail>& lines);
  // The line's values into the row's cells.
  void Fill_Trans_Line(int row, const T_GL_JVR_Detail& detail);
  // The distribution codes the record holds (under each distribution field, else the dictionary's
  // code field) into the line's distribution columns.
  void Add_Dict_Distr_Flds(const O_Flds& record, int row);
  int Get_Data_Row_No(int current_row, std::string_view account, std::string_view project,
                      std::string_view cost_centre, std::string_view analytical) const;
  long double Total_Debit() const;
  long double Total_Credit() const;

  // --- rules
  void OPTIMIZE() { Optimize(T_Optimize_Side::Both); }
  void OPTIMIZE_debit() { Optimize(T_Optimize_Side::Debit); }
  void OPTIMIZE_credit() { Optimize(T_Optimize_Side::Credit); }
  void Optimize(T_Optimize_Side side);
  void Optimize_Line(int row);
  void Adjust_Curr_Diff();
  T_Logic JV_Is_Balanced();
  void fill_period();
  void Apply_Income_Analysis();
  // "0" when the type refuses the voucher (a currency line on a type without currencies).
  T_Logic Apply_JV_Type_Rules();
  void Order_Debit_First();
  void JVR_VoucherBefore_Save(T_Logic& result);

  // --- the service road
  // The form's checks (see the header comment): 0 or the refusal.
  T_Result Check_Voucher();
  // The lines' accounts, amounts and analytical numbers (see the header comment): 0 or the refusal.
  T_Result Check_Lines();
  T_Result Check_Analytical_Numbers();
  // Every save road: a day in the ledger's open periods; a preview voucher only needs a day, and a
  // voucher that stands in for old ones (Dated_In_Any_Period) a day of one of the ledger's periods.
  T_Result Check_Document_Date() override;
  // A voucher made to replace vouchers of periods that may be closed since (the summary vouchers of
  // data summarising) keeps to its own date rule: a day of one of the ledger's periods, open or
  // closed. Every other voucher needs an open period.
  void Dated_In_Any_Period(bool on) { f_any_period = on; }
  // The save; a refusal of the lines by the before-save event is answered with its own code.
  T_Result Save2Disk() override;
  // Check_Voucher, then the save's unit of work.
  T_Result Save_Voucher();
  // JV_STORED_POSTED when this voucher exists and is stored posted or consolidated; 0 otherwise.
  T_Result Stored_Voucher_Closed();
  // A new voucher of a dictionary approved in levels starts not approved at level 0, its header and
  // every line alike (an approval raises them together). Fields a caller put in the saved fields
  // already (the form's, for a voucher whose approval is switched off) are kept.
  void Stamp_Initial_Approval();

  // --- posting one voucher (header and lines together)
  T_Result Post() override;
  void UnPost() override { UnPost_Voucher(); }
  T_Result UnPost_Voucher();
  void Consalidate() override;
  void UnConsalidate() override {}

  void Preview(T_Logic on);
  T_Logic Preview() const { return f_preview; }

 protected:
  void Design() override;
  void After_Create_Class() override;

 private:
  O_Property* Header(const char* name, T_Property_Type type, const char* field, const char* dict = "");
  O_Detail_Property* Column(const char* name, T_Property_Type type, const char* field, const char* dict = "");
  // Header and lines: POSTED := value in one unit of work, with the extra condition on the header.
  T_Result Set_Posted(std::string_view value);
  void Mark_Texts(std::string_view arabic, std::string_view latin);
  T_Logic Check_Saved_Balance();
  T_Result Check_Line_Codes();

  // The voucher's accounts that exist, read with one statement. Inside Save_Voucher the answer is
  // kept while the voucher names the same accounts, so the checks and the before-save event share
  // one read; outside it every call reads afresh. A failed read is answered in read_result.
  const std::map<std::string, T_GL_Line_Account>& Line_Accounts(T_Result* read_result = nullptr);
  // The voucher's analytical numbers that exist, read with one statement and kept like the
  // accounts: the lines' check and the codes' check of one save share the read.
  const std::map<std::string, T_GL_Analytical_Number>& Line_Analytical_Numbers(T_Result* read_result = nullptr);

  // The voucher type's row, as the type rules need it: kept from one save to the next while the
  // voucher keeps its type and no JV type was saved or deleted in between (JVR_Types_Generation), as
  // the voucher form keeps its type's settings while it is open.
  struct T_Type_Row {
    bool read = false;
    bool found = false;
    std::string type;
    std::uint64_t generation = 0;
    std::string cc, prj;
    bool currencies = false;  // CURR_JVR "1"
  };
  const T_Type_Row& Type_Row();
  // The local amounts' decimals: within a save (f_keep_accounts) read once for all its checks and
  // events, which ask for them several times each; outside a save read at every call.
  int Amount_Decimals() const;

  struct T_Keep_Accounts {
    TC_GL_JVR& jv;
    bool outer;
    explicit T_Keep_Accounts(TC_GL_JVR& owner);
    ~T_Keep_Accounts();
    T_Keep_Accounts(const T_Keep_Accounts&) = delete;
    T_Keep_Accounts& operator=(const T_Keep_Accounts&) = delete;
  };

  T_Logic f_preview = LOGIC_FALSE;
  bool f_any_period = false;  // Dated_In_Any_Period
  T_Type_Row f_type_row;
  bool f_keep_accounts = false;
  mutable int f_decimals = -1;  // Amount_Decimals within a save; -1 before the first reading
  bool f_lines_checked = false;  // Check_Voucher passed the lines in this save
  // The type whose numbering dictionary Bind_Number_Dict bound within this save (the checks and the
  // before-save event both ask); empty: none yet.
  std::string f_number_dict_of;
  T_Result f_refusal = 0;        // the before-save event's refusal of the lines
  std::string f_accounts_of;  // the accounts f_accounts was read for, joined
  // The account cells' stored texts, row by row, when f_accounts_of was last derived: while they are
  // the same the set is too, and the later asks of a save skip deriving it again.
  std::vector<std::string> f_accounts_rows;
  std::map<std::string, T_GL_Line_Account> f_accounts;
  bool f_numbers_read = false;
  std::string f_numbers_of;  // the analytical numbers f_numbers was read for, joined
  std::map<std::string, T_GL_Analytical_Number> f_numbers;
};

// Many vouchers saved in large units of work (an import, a load of generated vouchers). Each unit
// of work holds up to `unit` vouchers and commits once, which writes far less than a commit per
// voucher or per thousand: the lines' account index takes its rows in random places, and every
// unit logs again each page it touched. Each voucher is saved (Save_Voucher, every check of a
// single save) under a savepoint of its own: one refused, at its checks or inside its save, leaves
// nothing of itself and takes nothing from the other vouchers of its unit. A failure of the unit
// itself (its start, a savepoint, its commit) loses the vouchers of that unit not yet committed:
// Save or Finish then answers it and Unit_Lost() tells how many they were.
inline constexpr int kVoucher_Bulk_Unit = 10000;

class T_Voucher_Bulk {
 public:
  explicit T_Voucher_Bulk(std::string_view session_id, int unit = kVoucher_Bulk_Unit);
  // A unit still running is rolled back: only Finish commits the last one.
  ~T_Voucher_Bulk();
  T_Voucher_Bulk(const T_Voucher_Bulk&) = delete;
  T_Voucher_Bulk& operator=(const T_Voucher_Bulk&) = delete;

  // Saves the voucher in the running unit (started when none runs; committed when it is full).
  // 0: saved, stored with its unit's commit. The voucher's refusal: nothing of it is stored and the
  // unit goes on. With Unit_Lost() above 0 after the call: the unit failed and none of its vouchers
  // is stored, this one included.
  T_Result Save(TC_GL_JVR& jv);
  // Commits the running unit: 0, or its failure (Unit_Lost() then tells the vouchers lost).
  T_Result Finish();

  int Committed() const { return f_committed; }  // vouchers stored by the units committed so far
  int Pending() const { return f_pending; }      // vouchers saved in the running unit
  int Unit_Lost() const { return f_lost; }       // vouchers the last failed unit took back

 private:
  T_Result End_Unit();
  T_Result Fail_Unit(T_Result code, int lost);
  std::string f_session_id;
  int f_unit;
  std::unique_ptr<T_Session_Transaction> f_work;
  int f_committed = 0;
  int f_pending = 0;
  int f_lost = 0;
};

// The currency-difference voucher up to the date: two lines per account, currency (cost centre and
// project when analysed) whose revalued currency balance differs from its local balance. 0 and
// nothing saved when no line is due; GL messages 38/39 without account or type; a refused save
// (Save_Voucher, every check of a save) answers the refusal.
T_Result Build_Curr_Diff_Voucher(std::string_view session_id, std::string_view jv_type, std::string_view account,
                                 T_Logic preview, T_Logic optimized, T_Logic not_analyzed,
                                 std::string_view to_date);
// With the account, type and flags of the GL parameters; not in preview.
T_Result Make_Curr_Diff_Voucher(std::string_view session_id, std::string_view to_date, T_Logic not_analyzed,
                                T_Logic optimized);

}  // namespace zyl
