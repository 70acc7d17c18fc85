#pragma once

// The extra-object condition dialog as a report criteria form sees it: the criteria form offers its
// dictionaries (with the table alias and table their conditions are written for), shows the dialog
// and takes its conditions as one SQL condition whose values are bound (compiled by
// database/condition_sql.h, which the reports' and statements' data use without this glue). The
// dialog itself belongs to the ledger, above the report engine; the ledger's registration installs
// its maker here, so a criteria form made before that (or without the ledger) offers no filter.
//
// User-interface thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "database/sql_text.h"
#include "foundation/enums.h"

namespace zyl {

namespace platform {
class Component;
}

class O_Extra_Obj_Filter {
 public:
  virtual ~O_Extra_Obj_Filter() = default;
  virtual void Add_Selected_Dict_Id(std::string_view dict_id, std::string_view alias, std::string_view table) = 0;
  virtual void Clear_Selected_Dict() = 0;
  // A dictionary is offered.
  virtual bool Has_Selected_Dict() const = 0;
  // Shown modally in the session and language; its conditions stay until the user clears them.
  virtual void Show_Filter(std::string_view session_id, T_Language language) = 0;
  // The conditions as one bracketed condition, its values bound into `bound` (empty without any).
  virtual T_Result Condition_Sql(T_Bound_Values& bound, std::string& sql) const = 0;
  // The dialog's form.
  virtual platform::Component* Dialog() const = 0;
};

using T_Extra_Obj_Filter_Maker = std::function<std::unique_ptr<O_Extra_Obj_Filter>()>;
void Set_Extra_Obj_Filter_Maker(T_Extra_Obj_Filter_Maker maker);
// A new dialog (one per criteria form: each keeps its own conditions), or nil while no maker is
// installed.
std::unique_ptr<O_Extra_Obj_Filter> Make_Extra_Obj_Filter();

}  // namespace zyl
