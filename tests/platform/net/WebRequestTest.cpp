/*
 * Runs web requests against a small server on the loopback interface and checks what the caller is
 * left with: text, bytes, error, status and final address. Most tests start a request and poll it
 * with waitDone from their own thread; the last one lets a coroutine await it while the test
 * drives the frame loop. Two handlers stand in for servers that never finish, so that the limits
 * on time and size must end the request. Refused addresses and failed transfers both end as a
 * finished request that carries an error text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "platform/core/Engine.h"
#include "platform/net/WebRequest.h"

namespace sj::test {
namespace {

using namespace std::chrono_literals;

// Waits on the test's own thread; a request never needs the main thread to progress.
bool waitDone(const WebRequestPtr& r, std::chrono::milliseconds limit = 10s) {
    // The steady clock keeps the limit right even if the system time is set during the wait.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!r->isDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
    // Asked once more after the loop, so a request that finishes just at the deadline still counts
    // as done.
    return r->isDone();
}

// Holds the connection open without answering until the client leaves.
void answerNothing(int fd, const std::atomic<bool>& stopping) {
    // The cap ends the handler even if the client never leaves; it lies far above the 400 ms the
    // request is given.
    auto end = std::chrono::steady_clock::now() + 5s;
    char buf[256];
    while (!stopping && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waiting at most 20 ms at a time lets a raised stopping flag be noticed soon. Bytes that
        // arrive are dropped; recv gives 0 when the client has closed and a negative value on an
        // error, and either ends the handler.
        if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
    }
}

// A chunked body without a declared length that goes on until the client leaves.
void endlessChunks(int fd, const std::atomic<bool>& stopping) {
    if (!LoopbackServer::sendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
    // Chunk sizes are written in hexadecimal, so "1000" announces 4096 bytes. Sixteen chunks make
    // exactly 65536 bytes and the seventeenth passes the body limit used below.
    const std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
    for (int i = 0; i < 100000 && !stopping; ++i)
        if (!LoopbackServer::sendAll(fd, chunk)) return;
}

TEST(WebRequest, FetchesADocumentAndFollowsCheckedRedirects) {
    LoopbackServer server;
    server.serve("/doc", "<Ads/>");
    server.redirect("/moved", "/doc");
    // One redirect names a path, the other is given the result of url(), and the request goes from
    // /moved2 over /moved to /doc. These two hops stay within the three that the loop case below
    // allows.
    server.redirect("/moved2", server.url("/moved"));

    auto plain = WebRequest::Get(server.url("/doc"));
    ASSERT_TRUE(waitDone(plain));
    EXPECT_EQ(plain->error(), "");
    EXPECT_EQ(plain->text(), "<Ads/>");
    EXPECT_EQ(plain->responseCode(), 200);

    auto moved = WebRequest::Get(server.url("/moved2"));
    ASSERT_TRUE(waitDone(moved));
    EXPECT_EQ(moved->error(), "");
    EXPECT_EQ(moved->text(), "<Ads/>");
    EXPECT_EQ(moved->finalUrl(), server.url("/doc"));
}

TEST(WebRequest, HostileServersEndInAnErrorText) {
    LoopbackServer server;
    server.on("/slow", answerNothing);
    server.on("/endless", endlessChunks);
    server.serve("/declared-huge", std::string(300 * 1024, 'y'));
    server.serve("/missing", "gone", 404);
    server.redirect("/to-file", "file:///etc/passwd");
    server.redirect("/to-other-host", "http://ads.example.com/doc.xml");
    server.redirect("/to-ftp", "ftp://127.0.0.1/doc.xml");
    server.redirect("/loop", "/loop");

    WebRequestLimits limits;
    // Far shorter than the 5 s of answerNothing, so the slow case can only end in time through
    // this limit.
    limits.totalTimeoutMs = 400;
    // 64 * 1024 is the 65536 that the expected error texts spell out, so the two must change
    // together.
    limits.maxBodyBytes = 64 * 1024;
    struct Case {
        const char* path;
        const char* errorPart;
    } cases[] = {
        {"/slow", "timed out"},
        {"/endless", "larger than 65536 bytes"},
        {"/declared-huge", "larger than 65536 bytes"},
        {"/missing", "answered 404"},
        {"/to-file", "redirect refused"},
        {"/to-other-host", "plain http is only fetched from this machine"},
        {"/to-ftp", "redirect refused"},
        {"/loop", "more than 3 redirects"},
    };
    for (const Case& c : cases) {
        auto start = std::chrono::steady_clock::now();
        auto r = WebRequest::Get(server.url(c.path), limits);
        ASSERT_TRUE(waitDone(r)) << c.path;
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.path << ": " << r->error();
        EXPECT_TRUE(r->bytes().empty()) << c.path;  // nothing half-read is handed on
        // Three seconds leave slack for a busy machine, yet stay below the 5 s after which
        // answerNothing would give up by itself.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << c.path;
    }
    EXPECT_EQ(server.hits("/loop"), 4);  // the first request and three redirects
}

TEST(WebRequest, RefusesAddressesBeforeSendingAnything) {
    // The host 127.0.0.1.example.com merely begins like the loopback address, so comparing
    // prefixes would wrongly let it pass.
    struct Case {
        const char* address;
        const char* errorPart;
    } cases[] = {
        {"", "no address"},
        {"file:///etc/passwd", "only https"},
        {"ftp://127.0.0.1/x", "only https"},
        {"http://ads.example.com/doc.xml", "only fetched from this machine"},
        {"http://127.0.0.1.example.com/doc.xml", "only fetched from this machine"},
        {"http://10.0.0.1/doc.xml", "only fetched from this machine"},
        {"not an address", "not a valid address"},
    };
    for (const Case& c : cases) {
        auto r = WebRequest::Get(c.address);
        EXPECT_TRUE(r->isDone()) << c.address;  // refused at once, nothing queued
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.address << ": " << r->error();
    }
    EXPECT_EQ(WebRequest::refusalReason("https://ads.example.com/doc.xml"), "");
    EXPECT_EQ(WebRequest::refusalReason("http://localhost:8080/x"), "");
    EXPECT_EQ(WebRequest::refusalReason("http://[::1]:8080/x"), "");
    // The second argument changes the verdict: plain http to the loopback address is refused when
    // the request comes from https.
    EXPECT_NE(WebRequest::refusalReason("http://127.0.0.1/x", "https"), "");  // https -> http
}

// A routine that waits on a request carries on in the frame loop's thread.
class Fetcher : public Component {
public:
    std::string url;
    std::string got;
    std::thread::id resumedOn;
    bool finished = false;
    // The results go into members because the test reads them after the routine has ended.
    // finished is set last, so once the test sees it the other fields are filled in.
    Routine fetch() {
        auto r = WebRequest::Get(url);
        // The routine is suspended here; what follows runs only when it is resumed, which is why
        // the thread is noted right after.
        co_await r;
        resumedOn = std::this_thread::get_id();
        got = r->error().empty() ? r->text() : "error: " + r->error();
        finished = true;
    }
};

TEST(WebRequest, TheWaitingRoutineResumesOnTheMainThreadWhileFramesGoOn) {
    LoopbackServer server;
    // The 150 ms delay leaves time for many frames with a 1 ms sleep each, while a loop blocked by
    // the request would hardly get past the first few.
    server.on("/late", [](int fd, const std::atomic<bool>&) {
        std::this_thread::sleep_for(150ms);
        LoopbackServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nlate");
    });
    Engine engine;
    GameObject* obj = engine.createObject("Fetcher");
    auto* f = obj->AddComponent<Fetcher>();
    f->url = server.url("/late");
    f->StartCoroutine("fetch", f->fetch());
    int frames = 0;
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!f->finished && std::chrono::steady_clock::now() < end) {
        engine.frame(0.01);
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(f->finished);
    EXPECT_EQ(f->got, "late");
    // The test itself calls engine.frame, so its own thread is the main thread here.
    EXPECT_EQ(f->resumedOn, std::this_thread::get_id());
    EXPECT_GT(frames, 10);  // the frames did not wait for the server
}

}  // namespace
}  // namespace sj::test
