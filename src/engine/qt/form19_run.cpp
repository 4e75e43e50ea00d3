/*
 * Runs one engine activation per showing of the dialog and keeps its widgets in step with the
 * values the engine writes. Showing the window resets part of the shared state and queues the
 * activation, which then runs on the GUI thread until the engine returns. Meanwhile the engine
 * reaches the window through two objects: the state, whose Repaint copies values into the widgets,
 * and the pump, which lets waiting events in. The running flag spans the activation and turns away
 * the button, close and reject paths until it ends.
 */
#include "engine/qt/form19_run.h"

#include "engine/engine.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace engine::qt {

namespace {

constexpr const char* kCaption = "   Atama Yapiliyor...";
// The engine asks for a repaint and for pending messages far more often than a person can
// see or type; both are passed on at most this often (milliseconds).
constexpr int kRepaintInterval = 40;
constexpr int kPumpInterval = 25;
constexpr char kEsc = 27;

} // namespace

class TForm19::WindowState : public ui::RunWindowState {
public:
    explicit WindowState(TForm19& form) : form_(form) {}
    // Values skipped by the interval stay in the state and appear with a later repaint. For
    // example, a new Label2 10 ms after the last display waits, while a new Label12 text goes
    // through at once.
    void Repaint() override {
        ui::RunWindowState::Repaint();
        // A change of what is visible or usable is shown at once.
        const bool switched = Label11Visible != label11Visible_ ||
                              Label12Visible != label12Visible_ || BitBtn1Enabled != enabled_ ||
                              Label12 != label12_;
        if (!switched && clock_.isValid() && clock_.elapsed() < kRepaintInterval)
            return;
        form_.ShowState();
        // Paints immediately instead of queueing an update, as the engine holds the thread and may
        // not return to the event loop soon.
        form_.repaint();
    }
    // Called at the end of ShowState, so a direct ShowState also restarts the interval, and the
    // remembered values match what the widgets last received.
    void Shown() {
        clock_.start();
        label11Visible_ = Label11Visible;
        label12Visible_ = Label12Visible;
        enabled_ = BitBtn1Enabled;
        label12_ = Label12;
    }

private:
    TForm19& form_;
    QElapsedTimer clock_;
    bool label11Visible_ = false;
    bool label12Visible_ = false;
    bool enabled_ = true;
    std::string label12_;
};

// Lets the window's events in (the Esc key above all) while its activation runs, and never
// outside it, so that no other handler runs inside a placement.
class TForm19::RunPump : public ui::EventPump {
public:
    bool active = false;
    void ProcessMessages() override {
        if (!active || (clock_.isValid() && clock_.elapsed() < kPumpInterval))
            return;
        // Restarted before the events are handled, so a handler that gets back here within the
        // interval returns instead of nesting another round.
        clock_.start();
        QCoreApplication::processEvents();
    }
    void Reset() { clock_.invalidate(); }

private:
    QElapsedTimer clock_;
};

TForm19::TForm19(store::PlanStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel("Genel Durum", this)), Label2(new QLabel(this)),
      ProgressBar1(new QProgressBar(this)), Label3(new QLabel(this)), Label15(new QLabel(this)),
      Label4(new QLabel(this)), Label5(new QLabel(this)), Label10(new QLabel(this)),
      BitBtn1(new QPushButton("&ÇIKIS", this)), Label12(new QLabel(this)),
      Label14(new QLabel(this)), Label11(new QLabel("Karnıyarık Adedi", this)),
      Label6(new QLabel(this)),
      Label18(new QLabel("Simulasyon oluşturuluyor lütfen bekleyiniz...", this)), store_(store),
      state_(std::make_unique<WindowState>(*this)), pump_(std::make_unique<RunPump>()) {
    setObjectName("Form19");
    setWindowTitle(kCaption);
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},   {Label2, "Label2"},   {ProgressBar1, "ProgressBar1"},
        {Label3, "Label3"},   {Label15, "Label15"}, {Label4, "Label4"},
        {Label5, "Label5"},   {Label10, "Label10"}, {BitBtn1, "BitBtn1"},
        {Label12, "Label12"}, {Label14, "Label14"}, {Label11, "Label11"},
        {Label6, "Label6"},   {Label18, "Label18"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(name);

    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label2->setFont(heading);
    Label12->setFont(heading);
    Label12->setStyleSheet("color: #8b0000;");
    QFont note = Label18->font();
    note.setItalic(true);
    Label18->setFont(note);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setMinimumHeight(22);
    Label14->hide();
    Label11->hide();
    // In a QDialog an auto-default button can be pressed by Enter; this one must be chosen
    // deliberately.
    BitBtn1->setAutoDefault(false);
    BitBtn1->setMinimumWidth(110);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch();
    top->addWidget(Label2);
    auto* counters = new QGridLayout;
    counters->setHorizontalSpacing(28);
    counters->setVerticalSpacing(6);
    counters->addWidget(Label3, 0, 0);
    counters->addWidget(Label15, 0, 1);
    counters->addWidget(Label5, 1, 0);
    counters->addWidget(Label4, 1, 1);
    counters->addWidget(Label10, 2, 0);
    counters->addWidget(Label6, 2, 1);
    counters->addWidget(Label11, 3, 0);
    counters->addWidget(Label14, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label12);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(Label18);
    layout->addLayout(top);
    layout->addWidget(ProgressBar1);
    layout->addLayout(counters);
    layout->addStretch();
    layout->addLayout(bottom);
    // A fixed size: window managers that ignore the flags' button hints still offer no
    // maximise for it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In a vertical layout a strut sets the least width: 484 here, plus the 18 pixel margin on
    // both sides, gives 520.
    layout->addStrut(520 - 2 * 18);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Defined here, where WindowState and RunPump are complete, because the unique_ptr members need
// that to delete them.
TForm19::~TForm19() = default;

ui::RunWindowState& TForm19::State() {
    return *state_;
}

ui::EventPump& TForm19::Pump() {
    return *pump_;
}

void TForm19::ShowState() {
    const ui::RunWindowState& s = *state_;
    setWindowTitle(
        s.caption.empty()
            ? QString(kCaption)
            : QString("%1  (%2)").arg(kCaption).arg(QString::fromStdString(s.caption).trimmed()));
    auto text = [](QLabel* label, const std::string& value) {
        label->setText(QString::fromStdString(value));
    };
    text(Label2, s.Label2);
    text(Label3, s.Label3);
    text(Label4, s.Label4);
    text(Label5, s.Label5);
    text(Label6, s.Label6);
    text(Label10, s.Label10);
    text(Label14, s.Label14);
    text(Label15, s.Label15);
    text(Label11, s.Label11);
    Label11->setVisible(s.Label11Visible);
    text(Label12, s.Label12);
    Label12->setVisible(s.Label12Visible);
    const int minimum = s.ProgressBar1Min;
    // std::clamp needs its lower bound not to exceed the upper. With a minimum of 5 and a maximum
    // of 3 the range becomes 5 to 5 and the bar stands at 5.
    const int maximum = std::max(s.ProgressBar1Max, minimum);
    ProgressBar1->setRange(minimum, maximum);
    ProgressBar1->setValue(std::clamp(s.ProgressBar1Position, minimum, maximum));
    BitBtn1->setEnabled(s.BitBtn1Enabled);
    state_->Shown();
}

// The state outlives a showing, so these texts could still hold what an earlier run wrote.
void TForm19::FormShow() {
    ui::RunWindowState& s = *state_;
    s.Label2.clear();
    s.Label10.clear();
    s.Label14.clear();
    s.Label11.clear();
    s.Label11Visible = false;
    ShowState();
}

void TForm19::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not start another run.
    if (event->spontaneous())
        return;
    FormShow();
    // The run starts once the window is on screen, once for this showing.
    activated_ = false;
    // The number ties the queued call to its showing. If the window is hidden and shown again
    // before the timer fires, the first call carries 1, finds 2 and does nothing; the second one
    // starts the run.
    const int showing = ++showing_;
    QTimer::singleShot(0, this, [this, showing] {
        if (showing == showing_ && !activated_ && !running_ && isVisible())
            FormActivate();
    });
}

void TForm19::FormActivate() {
    running_ = true;
    pump_->active = true;
    pump_->Reset();
    // The destructor does the closing steps on every way out, an exception included. The pump is
    // shut first, and the last ShowState displays values the repaint interval may have held back.
    struct End {
        TForm19& form;
        ~End() {
            form.pump_->active = false;
            form.running_ = false;
            form.activated_ = true;
            form.ShowState();
        }
    } end{*this};
    const auto [first, second] =
        sodTotals_ ? sodTotals_() : std::pair<std::string, std::string>("0", "0");
    if (engine_)
        engine_->ActivateRun(first, second);
}

void TForm19::FormKeyPress(char key) {
    if (key != kEsc)
        return;
    if (engine_) {
        engine_->FormKeyPress(key);
    } else {
        // Without an engine to take the key, the stop flag and the notice are set here directly.
        store_.stopRequested = 1;
        state_->Label12Visible = true;
        state_->Label12 = "Atama Durduruluyor...";
    }
    // Goes past the repaint interval, so the answer to the key reaches the widgets at once.
    ShowState();
}

void TForm19::keyPressEvent(QKeyEvent* event) {
    // Esc asks the run to stop; it never closes the window.
    if (event->key() == Qt::Key_Escape) {
        FormKeyPress(kEsc);
        // QDialog would turn Esc into reject(), so the event ends here and isn't passed on.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm19::BitBtn1Click() {
    if (!running_)
        accept();
}

void TForm19::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// QDialog can be dismissed through reject() without a close event, so this path needs its own
// check of the running flag.
void TForm19::reject() {
    if (!running_)
        QDialog::reject();
}

} // namespace engine::qt
