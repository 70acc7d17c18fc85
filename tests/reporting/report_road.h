#pragma once

// A report as a user takes it, over any data fixture `Base`: the program's application (offscreen)
// with a scripted modal host, the messages shown recorded, the session's user, the reporting module
// and the data controls, then the forms the test's module registers at its start (`Register_Forms`);
// a criteria form opened by its id as the menu item opens it. Everything undone in reverse at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "reporting/output/report_config.h"
#include "reporting/reporting_module.h"

namespace zyl::testing {

template <class Base>
class Report_Road : public Base {
 protected:
  // What the program's start and the module's start register for the forms under test.
  virtual void Register_Forms() = 0;
  virtual void Unregister_Forms() {}

  void SetUp() override {
    platform::Application::instance();
    Declare_Rep_Config_Tables();
    Base::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    platform::Application::instance().set_modal_host(&host);
    Set_Message_Dialog([this](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
      shown.push_back(text);
      return LOGIC_TRUE;
    });
    set_session_user_id(this->session_id(), "001");
    ASSERT_EQ(Start_Reporting_Module(), 0);
    Register_Data_Ctrl_Makers();
    Register_Forms();
  }
  void TearDown() override {
    auto forms = platform::Application::instance().forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) delete *it;
    platform::Application::instance().set_modal_host(nullptr);
    Unregister_Forms();
    Stop_Reporting_Module();
    Set_Message_Dialog(nullptr);
    Base::TearDown();
  }

  template <typename Q>
  Q& Open(const char* id, T_Language language) {
    auto* q = dynamic_cast<Q*>(Create_Form_By_Id(id));
    EXPECT_NE(q, nullptr) << id;
    q->session_id(this->session_id());
    q->set_full_permission();
    q->Language(language);
    q->Open_Started_Form(LOGIC_FALSE);
    return *q;
  }

  platform::ScriptedModalHost host;
  std::vector<std::string> shown;  // the text of each message shown, in the form's language
};

}  // namespace zyl::testing
