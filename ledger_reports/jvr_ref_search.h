#pragma once

// `TS_GL_JVR_REF` (form id "S_GL_JVR_REF"): the journal vouchers' reference numbers, each with its
// voucher (number, date, description, JV type), ordered by reference; a choice hands back the
// reference. The criteria boxes that search it narrow it to their JV type (a bound literal).

#include "ledger/gl_search_forms.h"

namespace zyl {

class TS_GL_JVR_REF : public TGL_Search_Form {
 public:
  explicit TS_GL_JVR_REF(platform::Component* owner);
};

}  // namespace zyl
