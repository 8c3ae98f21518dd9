// Formatting a mail with a large attachment.
#include <benchmark/benchmark.h>

#include <fstream>

#include "print/mail/MimeMessage.h"
#include "support/TempDir.h"

// Measures building and formatting one mail with a 20 MB attachment, whose file is written once
// before the timed loop.
static void BM_FormatMailWith20MbAttachment(benchmark::State& state) {
    vorla::test::TempDir dir;
    std::string path = (dir.path() / "big.bin").string();
    {
        std::ofstream out(path, std::ios::binary);
        std::string block(1 << 20, 'x');
        // Twenty blocks of 1 << 20 bytes make 20,971,520 bytes.
        for (int i = 0; i < 20; ++i) out << block;
    }
    for (auto _ : state) {
        // A new message per round, so nothing formatted earlier is used again.
        vorla::mail::MimeMessage m;
        m.fromAddress = "a@b.example";
        m.bodyText = "See the attachment.";
        m.AddRecipients("c@d.example", vorla::mail::kRecipientTo);
        m.AddAttachment(path);
        m.Format(0);
        benchmark::DoNotOptimize(m.Body().size());
    }
}
BENCHMARK(BM_FormatMailWith20MbAttachment)->Unit(benchmark::kMillisecond);
