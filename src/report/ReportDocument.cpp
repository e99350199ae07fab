#include "ReportDocument.h"

bool LoadReportDocument(const std::string& text, TFeedbackReport& report) {
    return LoadReportDocument(text, report, GetPersistContext().GetEngine());
}

bool LoadReportDocument(const std::string& text, TFeedbackReport& report, TTagEngine& engine) {
    TTagStrStream stream(0);
    // The document is read where it lies, not copied.
    stream.SetTextView(text);
    struct Detach {
        TTagEngine& engine;
        ~Detach() { engine.SetStream(nullptr); }
    } detach{engine};
    engine.SetStream(&stream);
    engine.SetRoot(&report);
    report.BeginRead();
    bool found = report.Read(engine);
    report.EndRead();
    return found;
}
