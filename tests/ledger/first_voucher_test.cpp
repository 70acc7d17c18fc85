// The first voucher, as a user makes it: the real program started on a fresh location (SQLite and
// MariaDB), the administrator's first password set in the log-in dialogs, then in the main window the
// year, the accounts, the ledger's parameters, a cost centre and JV type "01" set up in their forms,
// the voucher form opened from its menu item, two lines entered (each account picked with F5 in the
// chart's search form), saved with F2 (its number shown), posted through the posting form, and the
// account's balance read with the balance routine. The questions and dialogs are answered by the scripted modal host.
//
// The road runs in a child process of this test program (the case First_Voucher_Road.Child, run only
// when the parent asks for it; see ../shell/child_road.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../database/db_fixture.h"
#include "../shell/child_road.h"
#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "database/param_table.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/login.h"
#include "dictionary/menus.h"
#include "dictionary/users.h"
#include "dictionary/periods.h"
#include "forms/period_form.h"
#include "forms/pre_form.h"
#include "forms/search_form.h"
#include "forms/toolbars.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/scramble.h"
#include "ledger/balances.h"
#include "ledger/budget_grid_forms.h"
#include "ledger/budget_percent_form.h"
#include "ledger/check_list_form.h"
#include "ledger/consolidation_forms.h"
#include "ledger/curr_diff_form.h"
#include "ledger/distribution_forms.h"
#include "ledger/recurring_forms.h"
#include "ledger/reverse_void_forms.h"
#include "ledger/summarising_form.h"
#include "ledger/gl_ac_form.h"
#include "ledger/gl_budget_dc_form.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_code_forms.h"
#include "ledger/gl_codes.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_jvr_type_form.h"
#include "ledger/gl_params.h"
#include "ledger/gl_system.h"
#include "ledger/jv_form.h"
#include "ledger/gl_params_form.h"
#include "ledger/gl_search_forms.h"
#include "ledger/jvr_types.h"
#include "ledger/posting_forms.h"
#include "grids/data_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal_host.h"
#include "platform/ui/simulated_input.h"
#include "shell/active_menu.h"
#include "shell/login_forms.h"
#include "shell/main_module.h"
#include "shell/master_form.h"
#include "shell/program.h"


namespace zyl::ZYL_TEST_FILE {
namespace {

namespace fs = std::filesystem;

using test_road::Report;

// A form of exactly that class.
template <class F>
bool Of_Class(o_preForm* f) {
  return f != nullptr && typeid(*f) == typeid(F);
}

// The steps inside the main window, each reported; the first failure ends the road.
void Drive_Main_Window(platform::ScriptedModalHost& host, TMaster_Form& window, const fs::path& folder,
                       const fs::path& report) {
  const std::string sid = Current_Session_Id();
  // The program installed its own message dialog at start: from here on every message is recorded
  // and every question answered yes.
  // (the hook outlives this function: the window's close asks too)
  auto shown = std::make_shared<std::vector<std::string>>();
  Set_Message_Dialog([shown, report](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    Report(report, "message: " + text);
    shown->push_back(text);
    return LOGIC_TRUE;
  });
  const std::vector<std::string>& messages = *shown;
  const auto step = [&](const std::string& name, bool ok) {
    Report(report, name + (ok ? " ok" : " FAILED"));
    return ok;
  };

  namespace vk = platform::vk;
  // A menu item of the running main menu, clicked; the form it opened.
  const auto open_item = [&](const std::string& id) -> o_preForm* {
    auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item(id));
    if (!item) {
      std::string ids;
      std::function<void(O_Menu_Item&)> walk = [&](O_Menu_Item& m) {
        ids += " " + m.Id();
        for (int i = 0; i < m.Count(); ++i) walk(*m.Get_Item(i));
      };
      for (int i = 0; i < Active_Main_Menu().Count(); ++i) walk(*Active_Main_Menu().Get_item(i));
      Report(report, "no menu item " + id + " among" + ids);
      return nullptr;
    }
    // The forms open in the menu's language, English here.
    Active_Main_Menu().Language = T_Language::LATIN;
    item->Do_Menu_Click();
    o_preForm* f = Get_Current_Open_Form();
    Report(report, "menu " + id + " form " + item->Form_id + " opened " + (f ? f->name() : std::string("nothing")));
    if (f) {
      if (!f->visible()) f->show();
      platform::Application::instance().process_messages();
      // The form's window opens below the main window's menu bar and toolbar, not over them.
      const int bars = window.Panel()->client_to_screen({0, window.Panel()->height()}).y;
      step("form " + id + " below the main window's bars", f->top() >= bars);
    }
    return f;
  };
  // The main window stays maximised, as wide and as high as the program started it, whatever the forms
  // opened and closed in it did.
  platform::Application::instance().process_messages();
  const int started_width = window.width(), started_height = window.height();
  const auto main_maximised = [&](const std::string& after) {
    platform::Application::instance().process_messages();
    step("main window maximised after " + after, window.window_state() == platform::WindowState::wsMaximized &&
                                                     window.width() == started_width &&
                                                     window.height() == started_height);
  };
  step("main window maximised at the start", window.window_state() == platform::WindowState::wsMaximized);
  // Typing into a form's box as the user does: focus, select what is there, type, Tab away.
  const auto type_in = [&](o_preForm& f, O_Control* c, const std::string& text) {
    if (!c || !c->Edit_Ctrl()) return false;
    f.focus_control(c->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, vk::kTab);
    Report(report, "typed " + c->ID() + "=" + Trim_Text(c->AsText()));
    return true;
  };
  const auto png = [&](platform::WinControl& w, const std::string& name) {
    platform::Application::instance().process_messages();
    platform::Bitmap shot;
    if (platform::render_control(w, shot)) shot.save_to_file((folder / (name + ".png")).string());
  };

  // The year: in the GL's period form (System Tools), the year start and the starting period typed,
  // (which opens period 1), then F2 opens periods 2 and 3.
  {
    auto* periods = dynamic_cast<TAbsPeriod_Form*>(open_item(Active_Main_Menu().Get_Menu_Item("_PERIODS_GL") ? "_PERIODS_GL" : "_PERIODS"));
    if (!step("period form", periods != nullptr)) return;
    type_in(*periods, periods->Ctrl("YEAR_START_DATE"), "2024-01-01");
    type_in(*periods, periods->Ctrl("START_OPEN_CTRL"), "1");
    for (int i = 0; i < 2; ++i) platform::simulate_key(*periods, vk::f(2));
    TO_Periods stored("GL", T_Date_Type::GREGORIAN, get_session_comp_id(sid));
    stored.session_id(sid);
    stored.Load();
    Report(report, "periods " + std::to_string(stored.First_Open()) + "-" + std::to_string(stored.Last_Open()));
    if (!step("periods", stored.First_Open() == 1 && stored.Last_Open() == 3)) return;
    png(*periods, "first_voucher_periods");
    periods->close();
    platform::Application::instance().process_messages();
    main_maximised("the period form closed");
  }
  // The accounts, in the chart of accounts: a summary account and two detail accounts under it.
  {
    auto* accounts = dynamic_cast<TB_GL_AC*>(open_item("B_GL_AC"));
    if (!step("account form", accounts != nullptr)) return;
    const auto save = [&](const std::string& code) {
      const std::size_t before = messages.size();
      platform::simulate_key(*accounts, vk::f(2));
      const std::string stored = Trim_Text(
          Get_Rec_Fld_Text(sid, "ACC_TABLE", "GL_AC_ID", "DETAILED", code));
      for (std::size_t i = before; i < messages.size(); ++i) Report(report, "account message: " + messages[i]);
      return step("account " + code, !stored.empty());
    };
    type_in(*accounts, accounts->Ctrl("GL_AC_ID"), "1");
    // The group chosen in its list: assets.
    if (O_ComboBox* group = accounts->Combo("AC_GRP"))
      for (int i = 0; i < group->Items_Count(); ++i)
        if (Trim_Text(group->get_buffer_atext(i)) == "0") group->Selected_Item(i);
    type_in(*accounts, accounts->Ctrl("ASHORT"), "الأصول");
    type_in(*accounts, accounts->Ctrl("LSHORT"), "Assets");
    if (!save("1-00-000-0000")) return;
    for (const auto& [code, name] : {std::pair{"1-01", "Cash box"}, std::pair{"1-02", "Bank"}}) {
      type_in(*accounts, accounts->Ctrl("GL_AC_ID"), code);
      auto* detailed = dynamic_cast<O_CHECKBOX*>(accounts->Ctrl("DETAILED"));
      if (!step("detail box", detailed != nullptr)) return;
      platform::simulate_click(*detailed->Check(), 8, detailed->Check()->height() / 2);
      type_in(*accounts, accounts->Ctrl("LSHORT"), name);
      if (!save(std::string(code) + "-000-0000")) return;
    }
    if (!step("detail accounts", Trim_Text(Get_Rec_Fld_Text(sid, "ACC_TABLE", "GL_AC_ID", "DETAILED",
                                                            "1-02-000-0000")) == "1"))
      return;
    accounts->close();
    platform::Application::instance().process_messages();
  }
  // The ledger's parameters, in their form (Processes): a new company is proposed its settings, F2
  // stores them. The proposal lets a line leave its cost centre and activity empty.
  {
    auto* params = dynamic_cast<TP_GL_Params*>(open_item("P_GL_PARAM"));
    if (!step("parameters form", params != nullptr)) return;
    platform::ComponentRef<TP_GL_Params> alive(params);
    platform::simulate_key(*params, vk::f(2));
    platform::Application::instance().process_messages();
    if (!step("parameters", Get_GL_Params(sid).Flag("GL_EMPTY_CC") && Get_GL_Params(sid).Flag("GL_EMPTY_PRJ")))
      return;
    if (alive && alive->visible()) alive->close();
    platform::Application::instance().process_messages();
  }
  // A cost centre, in its form (Definitions): code 100 typed, its short name, F2.
  {
    auto* centres = dynamic_cast<TB_GL_CC*>(open_item("B_GL_CC"));
    if (!step("cost centre form", centres != nullptr)) return;
    type_in(*centres, centres->Ctrl("CC_ID"), "100");
    type_in(*centres, centres->Ctrl("LSHORT"), "Head office");
    platform::simulate_key(*centres, vk::f(2));
    if (!step("cost centre", Table_Rec_Count(sid, Registered_Table_By_Name("CC_TABLE"), "A.LSHORT = \"Head office\"") == 1)) return;
    centres->close();
    platform::Application::instance().process_messages();
  }
  // JV type "01" in its form (Definitions): its names, numbered automatically (the form's proposal),
  // six digits wide, F2. Its numbering dictionary and its menu item come with it.
  {
    auto* types = dynamic_cast<TB_GL_JVR_TYPE*>(open_item("B_GL_JVR_TYPE"));
    if (!step("jv type form", types != nullptr)) return;
    type_in(*types, types->Ctrl("JVR_TYPE"), "01");
    type_in(*types, types->Ctrl("ANAME"), "اليومية العامة");
    type_in(*types, types->Ctrl("LNAME"), "General Journal");
    type_in(*types, types->Ctrl("ASHORT"), "اليومية العامة");
    type_in(*types, types->Ctrl("LSHORT"), "General Journal");
    type_in(*types, types->Ctrl("NUM_WIDTH"), "6");
    const std::size_t before = messages.size();
    platform::simulate_key(*types, vk::f(2));
    for (std::size_t i = before; i < messages.size(); ++i) Report(report, "jv type message: " + messages[i]);
    if (!step("jv type", Trim_Text(Get_Rec_Fld_Text(sid, "JVR_TYPE_TBL", "JVR_TYPE", "LNAME", "01")) == "General Journal"))
      return;
    types->close();
    platform::Application::instance().process_messages();
  }
  // Its item is in the running menu at once, under Journal Vouchers, captioned with the type's name.
  auto* item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("JVR_01"));
  if (!step("menu item", item != nullptr)) return;
  Report(report, "menu caption=" + Menu_Item_LCaption(*item));

  // The voucher form from the menu.
  item->Do_Menu_Click();
  auto* jv = dynamic_cast<TJVR_FORM*>(Find_Screen_PreForm("TJVR_01"));
  if (!jv)
    for (platform::Form* f : platform::Application::instance().forms()) Report(report, "open form " + f->name());
  if (!step("jv form", jv != nullptr)) return;
  jv->Language(T_Language::LATIN);
  jv->show();
  platform::Application::instance().process_messages();
  // The header: typed into its boxes, each left with Enter.
  const auto type_into = [&](const char* id, const std::string& text) {
    O_Control* c = jv->Ctrl(id);
    jv->focus_control(c->Edit_Ctrl(), true);
    platform::simulate_typing(*jv, text);
    platform::simulate_key(*jv, vk::kReturn);
  };
  type_into("JVR_DATE", "2024-03-10");
  type_into("DESCR", "Cash to bank");
  // Two lines typed into the grid's cells, Enter leaving each cell.
  O_Grid& grid = jv->Grid();
  const auto cell = [&](const char* col, int row, const std::string& text) {
    jv->focus_control(&grid, true);
    grid.Go_To(col, row);
    platform::Application::instance().process_messages();
    platform::simulate_typing(grid, text);
    platform::simulate_key(grid, vk::kReturn);
  };
  // The account of each line picked in the chart's search form (TS_GL_AC) F5 opens: the code typed
  // into its search box brings the account to the top, Enter takes it.
  std::string wanted;
  int searches = 0;
  host.on_form("S_GL_AC", [&](platform::Form& form) {
    auto* chart_search = dynamic_cast<TS_GL_AC*>(&form);
    if (!chart_search) return platform::mrCancel;
    ++searches;
    O_Query_Search_Form& s = *chart_search;
    O_Bar_Edit* search = dynamic_cast<O_SForm_ToolBar*>(s.Panel())->Search_Edit();
    s.focus_control(search->Edit_Ctrl(), true);
    platform::simulate_typing(s, wanted);
    if (searches == 1) png(s, "first_voucher_search");
    platform::simulate_key(s, vk::kReturn);
    return s.modal_result();
  });
  const auto pick = [&](int row, const std::string& code) {
    wanted = code;
    jv->focus_control(&grid, true);
    grid.Go_To("AC_COL", row);
    platform::Application::instance().process_messages();
    platform::simulate_key(grid, vk::f(5));
  };
  pick(1, "1-02");
  cell("DEBIT_COL", 1, "750");
  cell("CC_COL", 1, "100");
  pick(2, "1-01");
  cell("CREDIT_COL", 2, "750");
  cell("CC_COL", 2, "100");
  Report(report, "line 1=" + Trim_Text(jv->Col("AC_COL")->Get_AsText(1)) + " line 2=" +
                     Trim_Text(jv->Col("AC_COL")->Get_AsText(2)));
  if (!step("lines", searches == 2 && Trim_Text(jv->Col("AC_COL")->Get_AsText(1)) == "1-02-000-0000" &&
                         Trim_Text(jv->Col("AC_COL")->Get_AsText(2)) == "1-01-000-0000" &&
                         jv->Col("CREDIT_COL")->Get_AsNum(2) == 750))
    return;
  Report(report, "difference=" + jv->Ctrl("DIFFERENCE")->AsText());
  {
    platform::Bitmap shot;
    if (platform::render_control(*jv, shot)) shot.save_to_file((folder / "first_voucher_form.png").string());
  }
  // F2 saves, from the grid where the last amount was typed.
  platform::simulate_key(grid, vk::f(2));
  if (!step("save", !messages.empty() && messages.back() == "Journal voucher saved, number 000001")) return;

  // Posting through the posting form, opened from its menu item.
  auto* post_item = dynamic_cast<O_Active_Menu_Item*>(Active_Main_Menu().Get_Menu_Item("P_GL_POST"));
  if (!step("posting item", post_item != nullptr)) return;
  post_item->Do_Menu_Click();
  auto* post = dynamic_cast<TP_GL_New_Post*>(Get_Current_Open_Form());
  if (!post)
    for (platform::Form* f : platform::Application::instance().forms()) Report(report, "open form " + f->name());
  if (!step("posting form", post != nullptr)) return;
  post->show();
  platform::Application::instance().process_messages();
  // The type moved to the chosen list with its button, then F2 runs the posting.
  platform::simulate_click(*dynamic_cast<platform::Control*>(post->find_component("Move_All")));
  if (!step("type chosen", post->Chosen_Types() == std::vector<std::string>{"01"})) return;
  platform::simulate_click(*post->Panel()->Button("SYS_BTN_PROCESS"));
  if (!step("post", post->F_Last_Result == 0)) return;

  // The balance the balance routine gives, posted vouchers only.
  T_Trans_Balance balance;
  if (!step("balance", Get_Acc_Balance(sid, "1-02-000-0000", LOGIC_FALSE, balance, "", LOGIC_TRUE, "2024-12-31", "") ==
                           0))
    return;
  Report(report, "bank debit=" + Num2Str(balance.Debit));

  // The ledger's processes and their definitions, each opened from its item of the running menu: the
  // form of its class opens without a message, and shows in both languages.
  const std::vector<std::pair<std::string, bool (*)(o_preForm*)>> processes = {
      {"B_GL_RECU", &Of_Class<TB_GL_RECU>},
      {"B_GL_DISTR", &Of_Class<TB_GL_DISTR>},
      {"B_GL_ACC_BUDGET", &Of_Class<TB_GL_Budget_AC>},
      {"B_GL_CC_BUDGET", &Of_Class<TB_GL_Budget_CC>},
      {"B_GL_PRJ_BUDGET", &Of_Class<TB_GL_Budget_Prj>},
      {"B_GL_DC_BUDGET", &Of_Class<TB_GL_BUDGET_DC>},
      {"P_GL_ACC_BUDGET_PERCENT", &Of_Class<TP_GL_ACC_BUDGET_PERCENT>},
      {"P_GL_RECUR", &Of_Class<TP_GL_RECU>},
      {"P_GL_DISTR", &Of_Class<TP_GL_DISTR>},
      {"P_GL_UNDISTR", &Of_Class<TP_GL_UNDISTR>},
      {"P_GL_CURR_DIFF", &Of_Class<TP_GL_CURR_DIFF>},
      {"P_GL_REVERSE_JVR", &Of_Class<TP_GL_REVERSE_JVR>},
      {"P_GL_VOID_JVR", &Of_Class<TP_GL_VOID_JVR>},
      {"P_GL_CONSALID", &Of_Class<TP_GL_CONSLD>},
      {"P_GL_UNCONSLD", &Of_Class<TP_GL_UnCONSLD>},
      {"GL_OPTIMIZE", &Of_Class<TP_GL_OPTIMIZE>},
      {"P_GL_CHECK_LIST", &Of_Class<TP_GL_CHECK_LIST>},
  };
  for (const auto& [id, of_class] : processes) {
    const std::size_t before = messages.size();
    o_preForm* f = open_item(id);
    for (std::size_t i = before; i < messages.size(); ++i) Report(report, id + " message: " + messages[i]);
    if (!step("process form " + id, f != nullptr && of_class(f) && messages.size() == before)) continue;
    f->Language(T_Language::ARABIC);
    png(*f, "process_" + id + "_ar");
    f->Language(T_Language::LATIN);
    png(*f, "process_" + id + "_en");
    f->close();
    platform::Application::instance().process_messages();
  }
}

TEST(First_Voucher_Road, Child) {
  const char* folder_env = std::getenv("ZYL_FIRST_VOUCHER_CHILD");
  if (folder_env == nullptr) GTEST_SKIP() << "run by First_Voucher_Road.FromAFreshLocation";
  const fs::path folder = folder_env;
  const fs::path report = folder / "report.txt";
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  platform::ScriptedModalHost host;
  platform::Application::instance().set_modal_host(&host);
  test_road::Script_First_Log_In(host, report, "First#2024");
  host.on_form("MASTER_FORM", [&](platform::Form& window) {
    Drive_Main_Window(host, dynamic_cast<TMaster_Form&>(window), folder, report);
    return platform::mrOk;
  });
  host.answer_message(platform::IDYES);
  std::string data = folder.string();
  char program[] = "zylgl";
  char* argv[] = {program, data.data(), nullptr};
  int code = -1;
  {
    O_Program_Runtime runtime(2, argv, {{Start_GL_Module, Stop_GL_Module}});
    Set_Module_Start("GL", [](O_Main&) {
      Register_GL_Forms();
      return LOGIC_TRUE;
    });
    code = runtime.Run();
  }
  Report(report, "exit=" + std::to_string(code));
  Set_Message_Dialog(nullptr);
  platform::Application::instance().set_modal_host(nullptr);
}

class First_Voucher_Road : public ::testing::TestWithParam<test_db::Engine> {};

TEST_P(First_Voucher_Road, FromAFreshLocation) {
  test_db::Data_Location location(GetParam());
  if (!location.ready()) GTEST_SKIP() << location.skip_reason();
  const fs::path folder = location.folder();
  const std::string engine = GetParam() == test_db::Engine::MariaDB ? "maria" : "sqlite";

  const int status = test_road::Run_Child_Case("First_Voucher_Road.Child", "ZYL_FIRST_VOUCHER_CHILD", folder);
  EXPECT_TRUE(test_road::Exited_Cleanly(status)) << status;
  const std::string all = test_road::Read_Report(folder);
  EXPECT_NE(all.find("asked for the first password"), std::string::npos) << all;
  EXPECT_EQ(all.find("FAILED"), std::string::npos) << all;
  EXPECT_NE(all.find("menu caption=General Journal"), std::string::npos) << all;
  EXPECT_NE(all.find("difference=0.00"), std::string::npos) << all;
  EXPECT_NE(all.find("message: Journal voucher saved, number 000001"), std::string::npos) << all;
  EXPECT_NE(all.find(":-2002 "), std::string::npos) << all;  // "Operation Done Successfully"
  EXPECT_NE(all.find("bank debit=750"), std::string::npos) << all;
  EXPECT_NE(all.find("exit=0"), std::string::npos) << all;
  const char* out = std::getenv("ZYL_TEST_OUTPUT");
  // Every process form opened from its menu item.
  for (const char* id : {"P_GL_CONSALID", "P_GL_UNCONSLD", "P_GL_UNDISTR", "P_GL_ACC_BUDGET_PERCENT",
                         "B_GL_CC_BUDGET", "B_GL_DC_BUDGET", "GL_OPTIMIZE"})
    EXPECT_NE(all.find("process form " + std::string(id) + " ok"), std::string::npos) << id << "\n" << all;
  std::vector<std::string> names = {"first_voucher_form", "first_voucher_periods", "first_voucher_search"};
  for (const char* id : {"B_GL_RECU", "P_GL_CONSALID", "B_GL_ACC_BUDGET", "B_GL_DC_BUDGET", "P_GL_CHECK_LIST"})
    for (const char* language : {"_ar", "_en"}) names.push_back("process_" + std::string(id) + language);
  for (const std::string& name : names)
    if (out && fs::exists(folder / (name + ".png")))
      fs::copy_file(folder / (name + ".png"), fs::path(out) / (name + "_" + engine + ".png"),
                    fs::copy_options::overwrite_existing);
}

INSTANTIATE_TEST_SUITE_P(Engines, First_Voucher_Road, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
