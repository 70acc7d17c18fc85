// The GL parameters on screen (TP_GL_Params): a new company's proposal, the currency controls, the
// accounts the closing needs, and the PROCESS command storing company-wide rows and the decimals.

#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "gl_form_fixture.h"
#include "ledger/gl_params.h"
#include "ledger/gl_params_form.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class GL_Params_Form_Test : public GL_Form_Test {
 protected:
  TP_GL_Params* Form() { return Open<TP_GL_Params>("P_GL_PARAMS"); }
};

TEST_P(GL_Params_Form_Test, ANewCompanyIsProposedItsSettingsAndTheProcessStoresThem) {
  // GL_EMPTY_PRJ was stored "1" by the ledger's set-up; nothing else is stored.
  TP_GL_Params* f = Form();
  ASSERT_NE(f, nullptr);
  for (const char* id : {"GL_WHL_LNK2GL", "GL_EMPTY_CC", "GL_EMPTY_PRJ", "GL_SUPPORTCUR", "GL_AUTO_CUDIF"})
    EXPECT_EQ(Value(f, id), "1") << id;
  EXPECT_EQ(Value(f, "GL_FORCE_CC_WITH_ACC"), "0");
  EXPECT_EQ(Value(f, "GL_PROFIT_LOSSES_LTEXT"), "Profit (Losses)");
  // The decimals proposed are the amount and rate dictionaries' own (accepted, they stay).
  EXPECT_EQ(Value(f, "GL_DECIMALS"), std::to_string(get_session_dict(session_id(), "S_LOCAL_AMOUNT")->Format.Dec));
  EXPECT_EQ(Value(f, "GL_CURR_DECIMALS"), std::to_string(get_session_dict(session_id(), "S_CURR_RATE")->Format.Dec));
  EXPECT_NE(Value(f, "GL_DECIMALS"), "0");
  EXPECT_TRUE(Editable(f, "GL_CURR_JVR"));
  // Without multi-currency there is no automatic currency-difference voucher, nor its type.
  Tick(f, "GL_SUPPORTCUR");
  EXPECT_EQ(Value(f, "GL_AUTO_CUDIF"), "0");
  EXPECT_FALSE(Editable(f, "GL_AUTO_CUDIF"));
  EXPECT_FALSE(Editable(f, "GL_CURR_JVR"));
  EXPECT_FALSE(Editable(f, "GL_CURR_DIFF"));
  Type(f, "GL_DECIMALS", "3");
  Png(*f, "gl_params_form_" + std::string(maria() ? "maria" : "sqlite"));
  // Every caption reads whole, in both languages.
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
  f->Language(T_Language::ARABIC);
  EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{});
  Png(*f, "gl_params_form_arabic_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);

  // The process button saves, says so once, and closes the form.
  platform::ComponentRef<TP_GL_Params> alive(f);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front().find(Get_Message_LText(-2001)), std::string::npos) << shown.front();
  // Stored company-wide, read by the ledger's parameters; the amount dictionary takes 3 decimals.
  TC_GL_Params& params = Get_GL_Params(session_id());
  EXPECT_TRUE(params.Flag("GL_EMPTY_CC"));
  EXPECT_TRUE(params.Flag("GL_WHL_LNK2GL"));
  EXPECT_FALSE(params.Flag("GL_SUPPORTCUR"));
  EXPECT_EQ(params.Number("GL_DECIMALS"), 3);
  EXPECT_EQ(params.Text("GL_PROFIT_LOSSES_LTEXT"), "Profit (Losses)");
  ASSERT_NE(get_session_dict(session_id(), "S_LOCAL_AMOUNT"), nullptr);
  EXPECT_EQ(get_session_dict(session_id(), "S_LOCAL_AMOUNT")->Format.Dec, 3);
  EXPECT_EQ(Count("S_TRANS_LOG_TBL", "A.OP_TYPE = \"16\""), 1);
  // The form closed after the commit.
  platform::Application::instance().process_messages();
  EXPECT_TRUE(!alive || !alive->visible());

  // Opened again it shows what is stored, not the proposal.
  TP_GL_Params* again = Form();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Value(again, "GL_SUPPORTCUR"), "0");
  EXPECT_EQ(Value(again, "GL_DECIMALS"), "3");
}

TEST_P(GL_Params_Form_Test, TheRetainedProfitAccountIsADetailBalanceSheetAccount) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  Add_Account("4-00-000-0000", "2", "0");
  Add_Account("4-01-000-0000", "2", "1");
  TP_GL_Params* f = Form();
  ASSERT_NE(f, nullptr);
  for (const auto& [id, code, refused] :
       {std::tuple{"GL_PROF_ASST", "4-01-000-0000", true}, std::tuple{"GL_PROF_ASST", "1-00-000-0000", true},
        std::tuple{"GL_PROF_ASST", "1-01-000-0000", false}, std::tuple{"GL_PROF_REV", "1-01-000-0000", true},
        std::tuple{"GL_PROF_REV", "4-01-000-0000", false}, std::tuple{"GL_CLOSE_JVR", "99", true},
        std::tuple{"GL_CLOSE_JVR", "01", false}}) {
    shown.clear();
    Type(f, id, code);
    EXPECT_EQ(!shown.empty(), refused) << id << " " << code;
  }
}

// A profit account left empty is stored empty (not as its box's mask, which the closing took for an
// account). A code the closing could not use is refused when the parameters are saved, naming the
// parameter by its caption and the code, in the form's language; an account of the wrong kind is
// told so rather than "does not exist", and F5 on the box lists only the accounts it accepts.
TEST_P(GL_Params_Form_Test, TheSaveStoresAnEmptyAccountEmptyAndRefusesAWrongOneByName) {
  Add_Account("1-00-000-0000", "0", "0");
  Add_Account("1-01-000-0000", "0", "1");
  Add_Account("4-00-000-0000", "2", "0");
  Add_Account("4-01-000-0000", "2", "1");
  TP_GL_Params* f = Form();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Do_Process(), 0);
  platform::Application::instance().process_messages();  // the form closed after the commit
  Forget_GL_Params();
  EXPECT_EQ(Get_GL_Params(session_id()).Text("GL_PROF_REV"), "");
  EXPECT_EQ(Get_GL_Params(session_id()).Text("GL_PROF_ASST"), "");

  struct Case {
    const char* id;
    const char* code;
    const char* named;
    const char* told;
  };
  const Case cases[] = {
      {"GL_PROF_REV", "1-01-000-0000", "Profit A/C in Profits And Losses 1-01-000-0000",
       "The account must be a detailed revenue or expense account"},
      {"GL_PROF_ASST", "4-01-000-0000", "Profits A/c In Fin. Statement 4-01-000-0000",
       "The account must be a detailed asset or liability account"},
      {"GL_PROF_REV", "9-09-009-0009", "Profit A/C in Profits And Losses 9-09-009-0009", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + std::string(" ") + c.code);
    f = Form();
    ASSERT_NE(f, nullptr);
    // A value the box holds without having been left (as loaded from an older program's rows).
    f->Ctrl(c.id)->AsText(c.code);
    shown.clear();
    EXPECT_NE(f->Do_Process(), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.front().find(c.named), std::string::npos) << shown.front();
    EXPECT_NE(shown.front().find(c.told), std::string::npos) << shown.front();
    Forget_GL_Params();
    EXPECT_EQ(Get_GL_Params(session_id()).Text(c.id), "");
    delete f;
  }
  // Typed and left in Arabic: refused there, named in Arabic.
  f = Form();
  f->Language(T_Language::ARABIC);
  shown.clear();
  Type(f, "GL_PROF_REV", "1-01-000-0000");
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("حساب أرباح العام بقائمة الدخل 1-01-000-0000"), std::string::npos) << shown.back();
  EXPECT_NE(shown.back().find("يجب أن يكون الحساب تفصيلياً من الإيرادات أو المصروفات"), std::string::npos)
      << shown.back();
  // F5 on the box: the search lists the detail revenue and expense accounts alone.
  O_Control* box = f->Ctrl("GL_PROF_REV");
  ASSERT_NE(box->F_Search_Query_Filter_Event, nullptr);
  O_Flds filter;
  box->F_Search_Query_Filter_Event(*box, filter);
  EXPECT_EQ(box->F_SQL_Where, TP_GL_Params::kProfit_Revenue_Filter);
}

INSTANTIATE_TEST_SUITE_P(Engines, GL_Params_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger
