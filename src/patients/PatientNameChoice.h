#pragma once

#include "ui/RowSource.h"

class QComboBox;
class SourceListModel;

// Every patient's name in the patient lists' order, read a page at a time as a choice shows them.
class PatientNameSource : public RowSource {
public:
    int rowCount() override;
    CompactRows rows(int first, int count) override;
    std::optional<int> rowWithText(const QString &text) override;

private:
    int m_total = 0;
};

// An editable choice of a patient's name among every patient (`names`, a model over a PatientNameSource):
// its list opens at once on the first names, and a typed beginning is completed in the field with the
// first name it begins, looked up as it is typed rather than among every name.
void offerEveryPatientName(QComboBox *choice, SourceListModel *names);
