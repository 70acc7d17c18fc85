/*
 * Shows the accounts as a tree and rebuilds it on demand. Load_Accounts empties the tree, reads
 * the accounts in code order and hangs each one under its nearest ancestor already read. The
 * session must be set before a load, since the query and the code format both depend on it.
 */
#include "ledger/gl_ac_tree.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "controls/custom_buttons.h"
#include "controls/tree.h"
#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "ledger/gl_accounts.h"

namespace zyl {

namespace {
constexpr int kMax_Levels = 6;
constexpr int kButton_Height = 28;
}  // namespace

TGL_AC_Tree::TGL_AC_Tree(platform::Component* owner) : o_preForm(owner, T_Access_Type::READ_WRITE_ACCESS) {
  set_name("GL_AC_Tree");
  form_data().owner_module_id = "GL";
  auto* prop = new O_IFFrmProp(this);
  prop->Id("GL_AC_Tree");
  prop->Caption().Assign("شجرة الحسابات", "A/c Tree");
  Title().Assign("شجرة الحسابات", "A/c Tree");
  set_client_size(460, 560);
  auto* load = new o_button(this);
  load->set_name("LOAD_ACCOUNTS_BTN");
  load->set_parent(this);
  load->Caption().Assign("إعـادة تحميل الحسابات", "Load Accounts");
  load->OnClick = [this](platform::Component&) { Execute_Error(Load_Accounts()); };
  f_tree = new O_Tree(this);
  f_tree->set_name("AC_TREE");
  f_tree->set_parent(this);
  f_tree->Dictionary_Id("ACC");
  // The size was set before the button and the tree existed, so the layout is done again here;
  // bounds_changed skips a control that is not there yet.
  bounds_changed();
}

void TGL_AC_Tree::bounds_changed() {
  o_preForm::bounds_changed();
  const int top = Panel() ? Panel()->height() : 0;
  if (auto* load = dynamic_cast<o_button*>(find_component("LOAD_ACCOUNTS_BTN")))
    load->set_bounds(8, top + 6, 180, kButton_Height - 4);
  if (f_tree) f_tree->set_bounds(8, top + kButton_Height + 8, std::max(0, client_width() - 16),
                                 std::max(0, client_height() - top - kButton_Height - 16));
}

void TGL_AC_Tree::Language(T_Language language) {
  o_preForm::Language(language);
  if (f_tree) f_tree->Language(language);
}

T_Result TGL_AC_Tree::Load_Accounts() {
  f_tree->Clear();
  auto chart = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
  O_Format& format = chart->ID_Prop->Format();
  // Kept between 1 and 6: a format with 0 levels gives 1, one with 9 gives 6. With 1, each account
  // becomes a top node.
  const int levels = std::min(kMax_Levels, std::max(1, format.Max_levels()));
  O_Query q;
  // The order by GL_AC_ID is needed: a father must be read before its children, or by_code does
  // not hold it yet.
  const T_Result read = Select_Rows(session_id(), "ACC_TABLE", "", q, false, false, "GL_AC_ID",
                                    "A.GL_AC_ID, A.ANAME, A.LNAME", {});
  // A chart without accounts is no error; the tree just stays empty.
  if (read == DATA_NOT_EXIST) return 0;
  if (read != 0) return read;
  // The chart is built in one pass: the nodes by code as they come, numbered and counted once at
  // the end.
  std::unordered_map<std::string, O_TreeNode*> by_code;
  f_tree->BeginUpdate();
  for (; q.not_eof(); q.Next()) {
    const std::string code = Trim_Text(q.AsText("GL_AC_ID"));
    const int level = levels > 1 ? format.Get_Level(code) : 1;
    if (level > kMax_Levels) continue;
    // Under the nearest father the tree holds (the top when none).
    O_TreeNode* father = nullptr;
    // For a level 4 account whose level 3 father is missing, k goes from 3 to 2 and stops at the
    // first code found. If none is found down to level 1, the node goes to the top.
    for (int k = level - 1; k >= 1 && !father; --k) {
      const auto found = by_code.find(format.Level_Text(code, k));
      if (found != by_code.end()) father = found->second;
    }
    O_TreeNode* node = f_tree->New_Node(code + "  " + Trim_Text(q.AsText("ANAME")),
                                        code + "  " + Trim_Text(q.AsText("LNAME")), code);
    by_code.emplace(code, node);
    if (father)
      f_tree->AddChild(father, node);
    else
      f_tree->Add(nullptr, node);
  }
  f_tree->EndUpdate();
  f_tree->FullExpand();
  f_tree->Language(Language());
  return 0;
}

}  // namespace zyl
