/*
 * Checks that messages and questions reach the handler installed by a ScopedMessageHandler, and
 * that the recorder keeps them in call order with their kind and caption. The recorder is declared
 * before the scope that points to it, so it outlives the installation.
 */
#include "ui/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, RecordingHandlerSeesTextsAndGivesScriptedAnswers) {
    ui::RecordingMessages recorder;
    // One answer for two questions: the first ask takes Cancel, and the second, with none left,
    // gets Yes.
    recorder.answers = {ui::Answer::Cancel};
    {
        ui::ScopedMessageHandler scope(&recorder);
        ui::message("Kayıt bulunamadı.");
        EXPECT_EQ(ui::ask("Silinsin mi?", ui::AskKind::OkCancel), ui::Answer::Cancel);
        EXPECT_EQ(ui::ask("Emin misiniz?", ui::AskKind::YesNo), ui::Answer::Yes);
    }
    ASSERT_EQ(recorder.shown.size(), 3u);
    EXPECT_EQ(recorder.shown[0].text, "Kayıt bulunamadı.");
    EXPECT_FALSE(recorder.shown[0].question);
    EXPECT_TRUE(recorder.shown[1].question);
    // Outside the scope the default handler answers no without asking anyone.
    EXPECT_EQ(ui::ask("?", ui::AskKind::YesNo), ui::Answer::No);
    // The count stays at 3 because the question above went to the default handler.
    EXPECT_EQ(recorder.shown.size(), 3u);
}

TEST(Messages, EachBoxKeepsItsKind) {
    ui::RecordingMessages recorder;
    ui::ScopedMessageHandler scope(&recorder);
    ui::message("Bitti.");
    ui::warning("Bir sayı yazınız.", "Uyarı");
    ui::error("Dosyaya yazılamıyor.");
    ASSERT_EQ(recorder.shown.size(), 3u);
    EXPECT_EQ(recorder.shown[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(recorder.shown[1].kind, ui::MessageKind::Warning);
    EXPECT_EQ(recorder.shown[1].caption, "Uyarı");
    EXPECT_EQ(recorder.shown[2].kind, ui::MessageKind::Error);
}

} // namespace
