#pragma once
// Stored definition of the data module dmMainBugNote.

#include <string_view>

inline constexpr std::string_view kdmMainBugNoteDefinition = R"def(
object dmMainBugNote: TdmMainBugNote
  object LMDSysInfo1: TLMDSysInfo
  end
  object cxCpu401: TcxCpu40
  end
  object KvExecManager1: TKvExecManager
    Visible = False
  end
end
)def";
