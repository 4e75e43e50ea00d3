#pragma once

#include <QLineEdit>

namespace entry {

// An edit that shows a chosen row's name and keeps the row's INDEX; -1 means that
// nothing is chosen.
class TagEdit : public QLineEdit {
public:
    explicit TagEdit(const char* objectName, QWidget* parent = nullptr) : QLineEdit(parent) {
        setObjectName(objectName);
    }

    int tag = -1;
};

} // namespace entry
