// The money path: what the voucher service refuses so that no line can drop out of the balances
// (through the service, through a plain Save2Disk of a generated voucher, and through a module
// document), the balances reading voucher lines only through their headers, and the posting run's
// answers. Last, a property test: random vouchers, voids, posts, un-posts, deletes and module
// documents through the services, after every step of which the trial balance balances and equals a
// plain sum of the stored lines, and a refused voucher or document left nothing behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ledger/balances.h"
#include "ledger/module_jvr.h"
#include "ledger/posting.h"
#include "ledger_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Money_Path_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01", "0", "0");  // a summary account
    Add_Account("1-01-001-0001", "0");
    Add_Account("1-01-001-0002", "0");
    Add_Account("2-01-001-0001", "1");
    Add_Account("4-01-001-0001", "2");
    Add_Account("5-01-001-0001", "3");
    ASSERT_EQ(Add("CURR_TBL", {{"CURR_ID", "USD"}, {"LNAME", "Dollar"}, {"PUR_RATE", "3.75"}}), 0);
  }

  // One line of a receivables document waiting in the module lines.
  void Doc_Line(const std::string& doc, const std::string& counter, const std::string& account, long double debit,
                long double credit, const std::string& number = "") {
    ASSERT_EQ(Add("GL_MODULE_JV_TBL", {{"SOURCE_MODULE", "AR"}, {"DICT_ID", "AR_INV"}, {"DOC_ID", doc},
                                       {"COUNTER", counter}, {"JVR_TYPE", "01"}, {"TRANS_NO", ""},
                                       {"POSTED", "0"}, {"TRANS_DATE", "2024-02-10"}, {"GL_AC_ID", account},
                                       {"ID_ID", number}, {"CC_ID", "CC1"}, {"DEBIT", Amount_Text(debit)},
                                       {"CREDIT", Amount_Text(credit)}}),
              0);
  }
  static std::string Amount_Text(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2Lf", value);
    return text;
  }
  T_Result Post_Doc(const std::string& doc) {
    return Post_Module_Document(session_id(), "AR", "", LOGIC_FALSE, T_Module_Optimize::None, "", doc, "AR_INV",
                                nullptr);
  }

  // Debit and credit per account of the trial balance (closing = opening + period).
  std::map<std::string, std::pair<long double, long double>> Trial_Balance(T_Logic posted) {
    O_Data_Table table;
    EXPECT_EQ(Get_Trial_Balance_Table(session_id(), table, "2024-01-01", "2024-12-31", posted), 0);
    std::map<std::string, std::pair<long double, long double>> sums;
    for (int r = 0; r < table.Rows_Count(); ++r) {
      auto& [debit, credit] = sums[Trim_Text(table.Get_Cell_AsText("GL_AC_ID", r))];
      debit = Round_Num(2, table.Get_Cell_AsNum("OPEN_DEBIT", r) + table.Get_Cell_AsNum("PERIOD_DEBIT", r));
      credit = Round_Num(2, table.Get_Cell_AsNum("OPEN_CREDIT", r) + table.Get_Cell_AsNum("PERIOD_CREDIT", r));
    }
    return sums;
  }
  // The same figures as a plain sum of the stored rows, read in one statement: per account, the lines
  // of the headers that are not void with the module lines still waiting (all figures), and the lines
  // of the posted ones among those headers (posted figures).
  struct Plain {
    std::map<std::string, std::pair<long double, long double>> all, posted;
  };
  Plain Plain_Sums() {
    Plain sums;
    const auto rows = Rows({"Select X.GL_AC_ID, Sum(X.D) As D, Sum(X.C) As C, Sum(X.PD) As PD, Sum(X.PC) As PC",
                            "From (Select T.GL_AC_ID, T.DEBIT As D, T.CREDIT As C,",
                            "        Case When H.POSTED = \"1\" Then T.DEBIT Else 0 End As PD,",
                            "        Case When H.POSTED = \"1\" Then T.CREDIT Else 0 End As PC",
                            "      From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
                            "      Where T.JVR_TYPE = H.JVR_TYPE And T.TRANS_NO = H.TRANS_NO",
                            "      And (H.VOID <> \"1\" Or H.VOID Is Null)",
                            "      Union All",
                            "      Select GL_AC_ID, DEBIT, CREDIT, 0, 0 From &GL_MODULE_JV_TBL Where POSTED = \"0\") X",
                            "Group By X.GL_AC_ID"});
    for (int r = 0; r < rows->Rows_Count(); ++r) {
      const std::string account = Trim_Text(rows->Get_Cell_AsText("GL_AC_ID", r));
      sums.all[account] = {Round_Num(2, rows->Get_Cell_AsNum("D", r)), Round_Num(2, rows->Get_Cell_AsNum("C", r))};
      sums.posted[account] = {Round_Num(2, rows->Get_Cell_AsNum("PD", r)), Round_Num(2, rows->Get_Cell_AsNum("PC", r))};
    }
    return sums;
  }
  // The stored voucher headers, voucher lines and waiting module lines, in one statement.
  struct Stored_Counts {
    long long headers = 0, lines = 0, waiting = 0;
    bool operator==(const Stored_Counts&) const = default;
  };
  Stored_Counts Counts() {
    const auto rows = Rows({"Select (Select Count(*) From &JVR_HEADER_TBL) As H,",
                            "       (Select Count(*) From &TRANSACTION_TBL) As L,",
                            "       (Select Count(*) From &GL_MODULE_JV_TBL Where POSTED = \"0\") As W"});
    if (rows->Rows_Count() != 1) return {-1, -1, -1};
    return {static_cast<long long>(rows->Get_Cell_AsNum("H", 0)), static_cast<long long>(rows->Get_Cell_AsNum("L", 0)),
            static_cast<long long>(rows->Get_Cell_AsNum("W", 0))};
  }
  // The trial balance balances and equals the plain sums, for posted and for all figures; "" or what
  // differs. The plain sums are read every time; the two trial balances are read again unless nothing
  // the ledger holds moved since they were last read and checked: the same plain sums of both kinds
  // and the same counts of headers, lines and waiting module lines. Whatever a trial balance reads
  // (a line's amount or account, a header's flags, a voucher's existence) moves one of those, so an
  // unchanged ledger answers what it answered then, and that answer was checked.
  std::string Ledger_Disagrees(const Stored_Counts& counts) {
    Plain plain = Plain_Sums();
    if (f_checked && f_checked->first == counts && f_checked->second.all == plain.all &&
        f_checked->second.posted == plain.posted)
      return {};
    f_checked.emplace(counts, plain);
    for (T_Logic posted : {LOGIC_FALSE, LOGIC_TRUE}) {
      auto& sums_of = posted == LOGIC_TRUE ? plain.posted : plain.all;
      const auto tb = Trial_Balance(posted);
      long double debit = 0, credit = 0;
      for (const auto& [account, sums] : tb) {
        debit += sums.first;
        credit += sums.second;
        const auto other = sums_of.find(account);
        if (other == sums_of.end() || Round_Num(2, other->second.first - other->second.second) !=
                                          Round_Num(2, sums.first - sums.second))
          return "account " + account + " differs from its plain sum (posted " + std::string(1, posted) + ")";
        sums_of.erase(other);
      }
      for (const auto& [account, sums] : sums_of)
        if (Round_Num(2, sums.first - sums.second) != 0)
          return "account " + account + " is missing from the trial balance (posted " + std::string(1, posted) + ")";
      if (Round_Num(2, debit) != Round_Num(2, credit))
        return "the trial balance does not balance: debit " + Amount_Text(debit) + ", credit " + Amount_Text(credit) +
               " (posted " + std::string(1, posted) + ")";
    }
    return {};
  }
  // The counts and plain sums at the last read of the trial balances (which agreed with them: a
  // disagreement stops the test).
  std::optional<std::pair<Stored_Counts, Plain>> f_checked;
};

// What a cell of the voucher form refuses, the service refuses too: from the form's road
// (Save_Voucher), from a generated voucher's plain Save2Disk and from a module document; nothing is
// stored and the ledger still balances.
TEST_P(Money_Path_Test, TheServiceRefusesLinesThatWouldDropOutOfTheBalances) {
  struct {
    const char* name;
    const char* account;
    long double debit;
    long double credit;
    T_Result expected;
  } cases[] = {
      {"an account not in the chart", "9-99-999-9999", 85, 85, CODE_NOT_EXIST},
      {"a line without an account", "", 85, 85, GL_MSG_EMPTY_JV},
      {"a summary account", "1-01", 85, 85, SUMMARY_CODE},
      {"a negative amount", "1-01-001-0002", -85, -85, VALUE_NOT_ABOVE_ZERO},
      {"a voucher whose amounts are all 0", "1-01-001-0002", 0, 0, GL_MSG_ZERO_JV},
  };
  for (const auto& c : cases) {
    for (bool generated : {false, true}) {
      auto jv = New_JV("01", "2024-02-10");
      Line(*jv, c.account, c.debit, 0);
      Line(*jv, "2-01-001-0001", 0, c.credit);
      const T_Result result = generated ? jv->Save2Disk() : jv->Save_Voucher();
      EXPECT_EQ(result, c.expected) << c.name << (generated ? " (Save2Disk)" : " (Save_Voucher)");
      EXPECT_EQ(Count("JVR_HEADER_TBL"), 0) << c.name;
      EXPECT_EQ(Count("TRANSACTION_TBL"), 0) << c.name;
    }
  }
  // A held account is refused as its cell refuses it.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set HELD = \"1\" Where GL_AC_ID = \"1-01-001-0002\""}), 0);
  auto held = New_JV("01", "2024-02-10");
  Line(*held, "1-01-001-0002", 5, 0);
  Line(*held, "2-01-001-0001", 0, 5);
  EXPECT_EQ(held->Save_Voucher(), HELD_CODE);

  // A module document on an account not in the chart, on a summary account and with a negative
  // amount: refused, no voucher, the document still waiting.
  Doc_Line("BAD1", "0001", "9-99-999-9999", 85, 0);
  Doc_Line("BAD1", "0002", "2-01-001-0001", 0, 85);
  Doc_Line("BAD2", "0001", "1-01", 85, 0);
  Doc_Line("BAD2", "0002", "2-01-001-0001", 0, 85);
  Doc_Line("BAD3", "0001", "1-01-001-0001", 90, 0);
  Doc_Line("BAD3", "0002", "1-01-001-0001", -5, 0);
  Doc_Line("BAD3", "0003", "2-01-001-0001", 0, 85);
  EXPECT_EQ(Post_Doc("BAD1"), CODE_NOT_EXIST);
  EXPECT_EQ(Post_Doc("BAD2"), SUMMARY_CODE);
  EXPECT_EQ(Post_Doc("BAD3"), VALUE_NOT_ABOVE_ZERO);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\""), 0);
}

// A module document's lines are checked against the chart and the analytical numbers as they join
// the voucher: GL message 4, the chart's refusal, 67 and 66.
TEST_P(Money_Path_Test, ModuleDocumentLinesAreCheckedAsTheyJoinTheVoucher) {
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0003"}, {"AC_GRP", "0"}, {"DETAILED", "1"}, {"LNK2WHL_NO", "1"}}),
            0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W1"}, {"GL_AC_ID", "1-01-001-0003"}, {"DETAILED", "1"}}), 0);
  ASSERT_EQ(Add("WHEEL_NO_TBL", {{"ID_ID", "W2"}, {"GL_AC_ID", "1-01-001-0001"}, {"DETAILED", "1"}}), 0);
  struct {
    const char* doc;
    const char* account;
    const char* number;
    T_Result expected;
  } cases[] = {
      {"D1", "", "", GL_MSG_EMPTY_ACCOUNT},
      {"D2", "9-99-999-9999", "", CODE_NOT_EXIST},
      {"D3", "1-01-001-0003", "", GL_MSG_ANALYTICAL_EMPTY},
      {"D4", "1-01-001-0003", "W2", GL_MSG_ACC_NOT_ANALYTICAL_ACC},
      {"D5", "1-01-001-0002", "W1", GL_MSG_ACC_NOT_ANALYTICAL_ACC},
      {"D6", "1-01-001-0003", "W1", 0},
  };
  int saved = 0;
  for (const auto& c : cases) {
    Doc_Line(c.doc, "0001", c.account, 40, 0, c.number);
    Doc_Line(c.doc, "0002", "2-01-001-0001", 0, 40);
    EXPECT_EQ(Post_Doc(c.doc), c.expected) << c.doc;
    if (c.expected == 0) ++saved;
    EXPECT_EQ(Count("JVR_HEADER_TBL"), saved) << c.doc;
    EXPECT_EQ(Count("GL_MODULE_JV_TBL", "POSTED = \"1\""), 2 * saved) << c.doc;
  }
}

// The balances read voucher lines through their header only: a line whose header is gone counts in
// no figure, and the header's void and posted flags are the voucher's, whatever its lines carry.
TEST_P(Money_Path_Test, BalancesReadVoucherLinesThroughTheirHeaders) {
  const auto debit = [&](T_Logic posted) {
    T_Trans_Balance b;
    EXPECT_EQ(Get_Acc_Balance(session_id(), "1-01-001-0001", LOGIC_FALSE, b, "", posted, "2024-12-31", ""), 0);
    return b.Debit;
  };
  const std::string no = Save_JV("01", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 100);
  auto jv = New_JV("01", "2024-02-10");
  jv->TRANS_NO->AsText(no);
  ASSERT_EQ(jv->Disk2Class_By_Key(), LOGIC_TRUE);
  ASSERT_EQ(jv->Post(), 0);
  EXPECT_EQ(debit(LOGIC_TRUE), 100);

  // The header says void, its lines were not told: the voucher no longer counts.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set VOID = \"1\""}), 0);
  EXPECT_EQ(debit(LOGIC_TRUE), 0);
  EXPECT_EQ(debit(LOGIC_FALSE), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set VOID = \"0\""}), 0);

  // The header says unposted, its lines still say posted: not in posted-only figures.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"0\""}), 0);
  EXPECT_EQ(debit(LOGIC_TRUE), 0);
  EXPECT_EQ(debit(LOGIC_FALSE), 100);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\""}), 0);

  // The header is gone: its lines count nowhere, and the trial balance agrees.
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &JVR_HEADER_TBL"}), 0);
  EXPECT_EQ(debit(LOGIC_TRUE), 0);
  EXPECT_EQ(debit(LOGIC_FALSE), 0);
  EXPECT_TRUE(Trial_Balance(LOGIC_TRUE).empty());
  EXPECT_TRUE(Trial_Balance(LOGIC_FALSE).empty());
}

// Posting by number over a range that holds no voucher says so; the bulk posting leaves consolidated
// lines as they are; a number typed for a new voucher that another voucher holds is answered -1117.
TEST_P(Money_Path_Test, PostingAndNumberingAnswers) {
  const std::string first = Save_JV("01", "2024-02-10", "1-01-001-0001", "2-01-001-0001", 10);
  T_Posting_Request request;
  request.jv_types = {"01"};
  request.choice = T_Posting_Choice::ByNumber;
  request.from_no = "000050";
  request.to_no = "000060";
  EXPECT_EQ(Fire_Posting(session_id(), request), NOTHING_TO_POST);
  EXPECT_EQ(Fire_UnPosting(session_id(), request), NOTHING_TO_POST);

  // A statement that sets one line's consolidated flag apart from its header's does not part them: a
  // line carries its header's flags, so posting by date posts the header and every line.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CONSLD = \"1\" Where DEBIT > 0"}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set CONSLD = NULL Where CREDIT > 0"}), 0);
  request.choice = T_Posting_Choice::ByDate;
  request.from_date = "2024-02-01";
  request.to_date = "2024-02-28";
  ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "POSTED = \"1\""), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"1\" And CREDIT > 0"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "POSTED = \"0\" And DEBIT > 0"), 0);

  // A typed number that is taken.
  auto typed = New_JV("01", "2024-02-12");
  typed->TRANS_NO->AsText(first);
  Line(*typed, "1-01-001-0001", 3, 0);
  Line(*typed, "2-01-001-0001", 0, 3);
  EXPECT_EQ(typed->Save_Voucher(), JV_NUMBER_TAKEN);
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 2);
  // A free typed number is stored as typed.
  typed->TRANS_NO->AsText("000777");
  ASSERT_EQ(typed->Save_Voucher(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "TRANS_NO = \"000777\""), 1);
}

// Random vouchers through the services. The seed is printed; ZYL_MONEY_SEED replays one and
// ZYL_MONEY_STEPS sets the number of steps. On the server the run takes fewer steps by default: each
// step there costs round trips, and the rules under test are the engine-independent service's.
TEST_P(Money_Path_Test, RandomVouchersKeepTheLedgerInAgreementWithItself) {
  unsigned seed = 20261215;
  if (const char* given = std::getenv("ZYL_MONEY_SEED")) seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
  int steps = maria() ? 500 : 2000;
  if (const char* given = std::getenv("ZYL_MONEY_STEPS")) steps = std::atoi(given);
  std::printf("money path: seed %u, %d steps\n", seed, steps);
  std::mt19937 rng(seed);
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const auto chance = [&pick](int percent) { return pick(100) < percent; };
  const std::vector<std::string> good = {"1-01-001-0001", "1-01-001-0002", "2-01-001-0001", "4-01-001-0001",
                                         "5-01-001-0001"};
  const std::vector<std::string> bad = {"9-99-999-9999", "", "1-01"};
  // A random amount in cents, 0.01 .. 200.00.
  const auto cents = [&pick]() { return static_cast<long double>(pick(20000) + 1) / 100; };

  struct Stored {
    std::string type, no;
  };
  std::vector<Stored> stored;
  int doc_no = 0;
  int saved = 0, refused = 0, docs_posted = 0, docs_refused = 0;
  // What is stored, read once after every step: the next step's "before". Each step's checks read
  // the stored counts once and the plain sums once, beside the two trial balances under test.
  Stored_Counts before = Counts();
  for (int step = 0; step < steps; ++step) {
    const int op = pick(100);
    std::string what;
    // What the step expects of the counts once it is done: unchanged (a refusal), or any.
    std::optional<Stored_Counts> expected;
    if (op < 55 || stored.empty()) {
      // A voucher of 2 to 4 lines, balanced by its last line unless it is meant not to be.
      const std::string type = chance(50) ? "01" : "02";
      auto jv = New_JV(type, "2024-" + std::string(pick(2) ? "02" : "03") + "-1" + std::to_string(pick(10)));
      const int count = 2 + pick(3);
      bool flawed = false;
      long double net = 0;
      for (int i = 0; i < count; ++i) {
        T_GL_JVR_Detail d;
        const bool wrong = chance(4);
        d.GL_Ac = wrong ? bad[static_cast<std::size_t>(pick(3))] : good[static_cast<std::size_t>(pick(5))];
        flawed |= wrong;
        d.CC_id = "CC1";
        long double amount = cents();
        if (i == count - 1) amount = net >= 0 ? net : -net;
        if (chance(2)) {
          amount = -amount;
          flawed = true;
        }
        const bool debit_side = i == count - 1 ? net < 0 : chance(50);
        (debit_side ? d.Debit : d.Credit) = amount;
        net += debit_side ? amount : -amount;
        if (chance(15)) {
          d.Curr_ID = "USD";
          d.Curr_Rate = 3.75L;
          (debit_side ? d.Curr_Debit : d.Curr_Credit) = Round_Num(2, (amount < 0 ? -amount : amount) / 3.75L);
        }
        jv->Add_Trans_Line(d);
      }
      if (chance(3)) {  // the last line off by a cent or more
        jv->CREDIT->Set_AsNum(count - 1, jv->CREDIT->Get_AsNum(count - 1) + 1);
        flawed = true;
      }
      if (chance(2)) {  // every amount 0
        for (int i = 0; i < count; ++i)
          for (O_Detail_Property* p : {jv->DEBIT, jv->CREDIT, jv->CUR_DEBIT, jv->CUR_CREDIT}) p->Set_AsNum(i, 0);
        flawed = true;
      }
      // Lines whose net is 0 (a zero last line) are harmless and stored as they are.
      const T_Result result = chance(25) ? jv->Save2Disk() : jv->Save_Voucher();
      if (result == 0) {
        ASSERT_FALSE(flawed) << "step " << step << ": a flawed voucher was stored (seed " << seed << ")";
        stored.push_back({type, Trim_Text(jv->TRANS_NO->AsText())});
        ++saved;
      } else {
        ASSERT_TRUE(flawed) << "step " << step << ": a sound voucher was refused with " << result << " (seed "
                            << seed << ")";
        expected = before;
        ++refused;
      }
      what = "voucher";
    } else if (op < 85) {
      // Void, post, un-post or delete a stored voucher through its class.
      const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(stored.size())));
      auto jv = New_JV(stored[at].type, "2024-02-10");
      jv->TRANS_NO->AsText(stored[at].no);
      ASSERT_EQ(jv->Disk2Class_By_Key(), LOGIC_TRUE) << "step " << step << " (seed " << seed << ")";
      switch (pick(4)) {
        case 0:
          jv->VOID->AsText("1");
          ASSERT_EQ(jv->Update_Flds("VOID"), 0) << "step " << step;
          what = "void";
          break;
        case 1:
          ASSERT_EQ(jv->Post(), 0) << "step " << step;
          what = "post";
          break;
        case 2:
          ASSERT_EQ(jv->UnPost_Voucher(), 0) << "step " << step;
          what = "unpost";
          break;
        default:
          ASSERT_EQ(jv->Del_From_Disk(), 0) << "step " << step;
          stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(at));
          what = "delete";
          break;
      }
    } else if (op < 90) {
      // Bulk posting or un-posting of a month.
      T_Posting_Request request;
      request.jv_types = {"01", "02"};
      request.from_date = chance(50) ? "2024-02-01" : "2024-03-01";
      request.to_date = request.from_date.substr(0, 8) + "28";
      ASSERT_EQ(chance(50) ? Fire_Posting(session_id(), request) : Fire_UnPosting(session_id(), request), 0)
          << "step " << step;
      what = "bulk";
    } else {
      // A module document of two lines, now and then on an account it must not use; a refused one is
      // taken back by its module.
      const std::string doc = "DOC" + std::to_string(++doc_no);
      const bool wrong = chance(30);
      const long double amount = cents();
      Doc_Line(doc, "0001", wrong ? bad[static_cast<std::size_t>(pick(3))] : good[static_cast<std::size_t>(pick(5))],
               amount, 0);
      Doc_Line(doc, "0002", good[static_cast<std::size_t>(pick(5))], 0, amount);
      const T_Result result = Post_Doc(doc);
      if (result == 0) {
        ASSERT_FALSE(wrong) << "step " << step << ": a flawed document was posted (seed " << seed << ")";
        ++docs_posted;
        // One voucher of the document's two lines; none of them waits any more.
        expected = Stored_Counts{before.headers + 1, before.lines + 2, before.waiting};
        const auto header = Rows({"Select JVR_TYPE, TRANS_NO From &GL_MODULE_JV_TBL Where DOC_ID = \"" + doc + "\""});
        stored.push_back({Trim_Text(header->Get_Cell_AsText("JVR_TYPE", 0)),
                          Trim_Text(header->Get_Cell_AsText("TRANS_NO", 0))});
      } else {
        ASSERT_TRUE(wrong) << "step " << step << ": a sound document was refused with " << result << " (seed "
                           << seed << ")";
        // The document's two lines still wait; nothing else changed.
        Stored_Counts now = Counts();
        ASSERT_EQ(now.headers, before.headers) << "step " << step;
        ASSERT_EQ(now.lines, before.lines) << "step " << step;
        ASSERT_EQ(now.waiting, before.waiting + 2) << "step " << step;
        ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &GL_MODULE_JV_TBL Where DOC_ID = \"" + doc + "\""}), 0);
        expected = before;
        ++docs_refused;
      }
      what = "document";
    }
    const Stored_Counts after = Counts();
    if (expected) {
      ASSERT_EQ(after.headers, expected->headers) << "step " << step << " (" << what << "), seed " << seed;
      ASSERT_EQ(after.lines, expected->lines) << "step " << step << " (" << what << "), seed " << seed;
      ASSERT_EQ(after.waiting, expected->waiting) << "step " << step << " (" << what << "), seed " << seed;
    }
    before = after;
    const std::string disagreement = Ledger_Disagrees(after);
    ASSERT_EQ(disagreement, "") << "step " << step << " (" << what << "), seed " << seed;
  }
  std::printf("money path: %d vouchers stored, %d refused; %d documents posted, %d refused\n", saved, refused,
              docs_posted, docs_refused);
  EXPECT_GT(refused, 0);
  EXPECT_GT(docs_refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Money_Path_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
