/*
 * Builds the contact form and writes its output labels, without deciding anything about the
 * contact. The constructor creates the widgets and keeps plain pointers to them; Qt's parent chain
 * owns them, so the pointers, and the references the accessors hand out, hold as long as the panel
 * lives. Input leaves through those accessors, to whose signals the wiring connects. Output comes
 * back through ShowMessage, called for one message at a time, and ShowState; both set their labels
 * afresh from their arguments, so they can be called on every refresh.
 */
#include "station/window/ContactPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quellmark {

namespace {

// The pattern is matched against the whole text, so it needs no anchors, and a text that could
// still grow into a match is let through while typing. The validator is a child of the field and
// is deleted with it.
QLineEdit* Field(QWidget* parent, const char* name, int characters, const char* pattern, const char* tip) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(characters);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), field));
    field->setToolTip(QString::fromLatin1(tip));
    // Room for at most eight letters W: the 12-character call gets eight widths and grows by its
    // stretch, a 6-character grid gets six and the report two.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::min(characters, 8));
    return field;
}

}  // namespace

ContactPanel::ContactPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ContactPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 4);
    auto* group = new QGroupBox(QStringLiteral("Contact"), this);
    outer->addWidget(group);
    auto* rows = new QVBoxLayout(group);

    auto* fields = new QHBoxLayout;
    dxCall_ = Field(group, "DxCall", 12, "[A-Za-z0-9/]*", "The other station's callsign; the same as the Other Station field");
    // Each pair in the pattern may be absent, so the square can be typed step by step or left
    // empty: JO, JO62 and JO62QM match, while SA does not, S being past R.
    dxGrid_ = Field(group, "DxGrid", 6, "[A-Ra-r]{0,2}[0-9]{0,2}[A-Xa-x]{0,2}", "The other station's grid square");
    myGrid_ = Field(group, "MyGrid", 6, "[A-Ra-r]{0,2}[0-9]{0,2}[A-Xa-x]{0,2}", "Your grid square (%G: its first 4 characters)");
    // The first digit runs from 0 to 5 and the second from 5 to 9, so 26 and 37 fit but 62 does
    // not; a lone first digit is accepted too.
    reportSent_ = Field(group, "ReportSent", 2, "[0-5][5-9]|[0-5]", "The report you send (%R), 26 by default");
    fields->addWidget(new QLabel(QStringLiteral("DX call"), group));
    fields->addWidget(dxCall_, 2);
    fields->addWidget(new QLabel(QStringLiteral("DX grid"), group));
    fields->addWidget(dxGrid_, 1);
    fields->addWidget(new QLabel(QStringLiteral("My grid"), group));
    fields->addWidget(myGrid_, 1);
    fields->addWidget(new QLabel(QStringLiteral("Report"), group));
    fields->addWidget(reportSent_);
    rows->addLayout(fields);

    auto* procedure = new QHBoxLayout;
    region_ = new QComboBox(group);
    region_->setObjectName(QStringLiteral("Region"));
    // The wiring reads the index, not the text: 1 means R2 here and the grid style in the box
    // below, anything else R1 and the report style. The order of the items must therefore stay as
    // it is.
    region_->addItems({QStringLiteral("Region 1"), QStringLiteral("Region 2")});
    region_->setToolTip(QStringLiteral("The IARU region whose meteor-scatter procedure the messages follow"));
    style_ = new QComboBox(group);
    style_->setObjectName(QStringLiteral("Style"));
    style_->addItems({QStringLiteral("Report"), QStringLiteral("Grid")});
    style_->setToolTip(QStringLiteral("Exchange a report (26) or the grid square"));
    sked_ = new QCheckBox(QStringLiteral("Sked"), group);
    sked_->setObjectName(QStringLiteral("Sked"));
    sked_->setToolTip(QStringLiteral("A scheduled contact (given up after 60 minutes without news) rather than a "
                                     "random one (10 minutes)"));
    autoSequence_ = new QCheckBox(QStringLiteral("Auto sequence"), group);
    autoSequence_->setObjectName(QStringLiteral("AutoSequence"));
    autoSequence_->setToolTip(QStringLiteral("With Timed armed, each own period sends the message the other "
                                             "station's messages call for; it never answers a CQ by itself"));
    templates_ = new QPushButton(QStringLiteral("Templates..."), group);
    templates_->setObjectName(QStringLiteral("Templates"));
    logContact_ = new QPushButton(QStringLiteral("Log contact..."), group);
    logContact_->setObjectName(QStringLiteral("LogContact"));
    procedure->addWidget(region_);
    procedure->addWidget(style_);
    procedure->addWidget(sked_);
    procedure->addWidget(autoSequence_);
    procedure->addStretch();
    procedure->addWidget(templates_);
    procedure->addWidget(logContact_);
    rows->addLayout(procedure);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    QFont fixed = font();
    fixed.setFamily(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    for (int i = 0; i < kContactMessages; ++i) {
        auto* button = new QPushButton(QStringLiteral("Tx%1").arg(i + 1), group);
        button->setObjectName(QStringLiteral("Tx%1").arg(i + 1));
        button->setToolTip(QStringLiteral("Make this the text of the next transmission (F%1)").arg(i + 1));
        // Qt numbers the function keys in sequence, so row 0 gets F1 and row 5 gets F6. The
        // shortcut clicks the button, so key and mouse take the same path.
        button->setShortcut(QKeySequence(Qt::Key_F1 + i));
        auto* text = new QLabel(group);
        text->setObjectName(QStringLiteral("Tx%1Text").arg(i + 1));
        text->setFont(fixed);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* cost = new QLabel(group);
        cost->setObjectName(QStringLiteral("Tx%1Cost").arg(i + 1));
        grid->addWidget(button, i, 0);
        grid->addWidget(text, i, 1);
        grid->addWidget(cost, i, 2);
        messages_[static_cast<std::size_t>(i)] = button;
        texts_[static_cast<std::size_t>(i)] = text;
        costs_[static_cast<std::size_t>(i)] = cost;
    }
    grid->setColumnStretch(1, 1);
    rows->addLayout(grid);
    state_ = new QLabel(QStringLiteral("no contact"), group);
    state_->setObjectName(QStringLiteral("ContactState"));
    state_->setWordWrap(true);
    rows->addWidget(state_);
}

// `message` counts from 1 and must not exceed kContactMessages; it is turned into an array index
// without a check.
void ContactPanel::ShowMessage(int message, const QString& text, const MessageCost& cost, bool chosen, bool onAir) {
    const auto i = static_cast<std::size_t>(message - 1);
    QLabel& label = *texts_[i];
    label.setText(text);
    // Changes a copy of the label's font and sets it back, which keeps the fixed-width family from
    // the constructor.
    QFont font = label.font();
    font.setBold(chosen);
    label.setFont(font);
    // Seconds are rounded to two decimals: 3 frames and 1.234 s read "3 fr 1.23 s".
    QString costText = QStringLiteral("%1 fr %2 s").arg(cost.frames).arg(cost.seconds, 0, 'f', 2);
    if (onAir) costText += QStringLiteral("  on air");
    costs_[i]->setText(costText);
    // Warnings in the palette's own link colour, readable on light and dark.
    const bool warn = !cost.problem.empty();
    // Both outcomes are set each time, because the label is reused: a message whose problem has
    // gone must lose its tooltip and colour again.
    costs_[i]->setToolTip(warn ? QString::fromStdString(cost.problem) : QString());
    costs_[i]->setForegroundRole(warn ? QPalette::LinkVisited : QPalette::WindowText);
    if (warn) costs_[i]->setText(costText + QStringLiteral("  !"));
    // The other buttons lose their default mark when the caller passes `chosen` as false for them.
    messages_[i]->setDefault(chosen);
}

void ContactPanel::ShowState(const QString& text) { state_->setText(text); }

}  // namespace quellmark
