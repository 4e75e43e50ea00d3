#pragma once

#include "entry/list_window.h"

class QPushButton;

namespace db {
class cTabloOperatorFactory;
}

namespace entry {

class TForm50;

// A list of the lesson pairs of one type, by the short names of their two lessons, with
// adding through the pair dialog and deleting without a question.
class PairListWindow : public ListWindow {
public:
    PairListWindow(const char* objectName, const QString& caption, int type, const QString& prompt,
                   db::cTabloOperatorFactory& factory, QWidget* parent);
    // The pair dialog, which is created after the list.
    void Connect(TForm50& form50) { form50_ = &form50; }

    void BitBtn1Click();
    void BitBtn2Click();

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

protected:
    void Refresh() override;

private:
    int type_;
    QString prompt_;
    db::cTabloOperatorFactory& factory_;
    TForm50* form50_ = nullptr;
};

// The pairs that must not follow each other (type 3).
class TForm12 : public PairListWindow {
public:
    explicit TForm12(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);
    void RefreshArkaArkayaGelemezList() { Refresh(); }
};

// The pairs that must not fall on the same day (type 1).
class TForm14 : public PairListWindow {
public:
    explicit TForm14(db::cTabloOperatorFactory& factory, QWidget* parent = nullptr);
    void RefreshFarkliGunList() { Refresh(); }
};

} // namespace entry
