/*
 * Serves the payout review page: sign-in, the queue of waiting payouts with their decision forms,
 * and the audit trail. Handle picks the action by method and path and adds the common headers to
 * whatever reply comes back. Login stores a session and sets its cookie; Queue, Decide and Logout
 * look that session up again inside their own database job. Decide sends a payout to the
 * ReviewQueue named by the form's kind, or to PayoutBook when there is none, then redirects to the
 * queue with a notice code that Queue turns into text. The pages are built as strings, so each
 * text value must pass through Escape on its way in.
 */
#include "server/admin/review/ReviewPage.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/Log.h"
#include "server/admin/review/AdminSessions.h"
#include "server/admin/review/ReviewQueue.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/withdraw/PayoutBook.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCookie = "ws_review";
constexpr const char* kHome = "/admin/review";

// Covers both kinds of quotes as well, so the result can stand inside an attribute. Apply it
// exactly once: a second pass would escape the ampersands of the first and show them to the
// operator.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Always two decimals: 12.5 gives "12.50 USD". The result holds no markup characters, so the
// callers insert it without Escape.
std::string Money(double amount) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f USD", amount);
  return text;
}

std::string WayName(std::int64_t way) {
  switch (way) {
    case 1:
      return "WeChat change";
    case 2:
      return "WeChat red packet";
    case 3:
      return "Amazon";
    case 4:
      return "PayPal";
    default:
      // An unknown number is still shown, so the operator sees that the payout uses a method this
      // list does not name.
      return "way " + std::to_string(way);
  }
}

// What a request takes: its points and tier, or the cash sign-in task a quick cash-out pays for.
std::string TierText(const Json& w) {
  // The key may be missing, which counts as 0. Points and tier are then read without a default and
  // have to be there.
  const std::int64_t quickTask = w.value("quickTask", std::int64_t{0});
  if (quickTask != 0) return "quick cash-out of cash sign-in task " + std::to_string(quickTask) + ", no points";
  return std::to_string(w["points"].get<std::int64_t>()) + " points, tier " +
         std::to_string(w["tier"].get<std::int64_t>());
}

std::string FlagText(const std::string& flag) {
  if (flag == "address-changed") return "address differs from the one bound to the account";
  if (flag == "address-of-another-account") return "address first used by another account";
  if (flag == "address-on-several-accounts") return "one payout address on several accounts";
  if (flag == "many-invitees-on-one-device") return "many invitees on one device";
  if (flag == "earnings-far-above-median") return "earnings far above the median";
  // A flag without a text here is shown by its raw name and not dropped. The caller escapes the
  // result either way.
  return flag;
}

// Returns the value of the session cookie, or an empty text. For "a=1; ws_review=ab" the first
// round ends at 3, the separators are skipped up to 5, the name matches there, and the two
// characters from 15 on are returned.
std::string CookieValue(const std::string& header) {
  const std::string key = std::string(kCookie) + "=";
  for (std::size_t at = 0; at < header.size();) {
    while (at < header.size() && (header[at] == ' ' || header[at] == ';')) ++at;
    const auto end = std::min(header.find(';', at), header.size());
    // Compared at the start of a cookie, so another cookie whose name merely ends in ws_review
    // does not match. After trailing separators the position equals the size, which compare
    // allows.
    if (header.compare(at, key.size(), key) == 0)
      return header.substr(at + key.size(), end - at - key.size());
    at = end;
  }
  return "";
}

std::optional<std::int64_t> PositiveId(const std::string& text) {
  // At most 18 digits always fit into 64 bits, so stoll cannot throw for overflow. Signs and
  // spaces are refused by the digit test, and "0" by the last line.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::int64_t v = std::stoll(text);
  return v > 0 ? std::optional<std::int64_t>(v) : std::nullopt;
}

// Escapes the title but inserts the body as it is; whoever builds the body has to escape its
// values. Style and script are linked as files of their own because the Content-Security-Policy
// set in Handle blocks inline ones.
PageReply Html(int status, const std::string& title, const std::string& body) {
  PageReply r;
  r.status = status;
  r.body = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + Escape(title) +
           "</title><link rel=\"stylesheet\" href=\"/admin/review/review.css\">"
           "<script src=\"/admin/review/review.js\" defer></script></head><body>" +
           body + "</body></html>\n";
  return r;
}

PageReply Redirect(const std::string& to) {
  PageReply r;
  // With 303 the browser fetches the target by GET, so reloading the page afterwards does not send
  // the form again.
  r.status = 303;
  r.body = "";
  r.headers.emplace_back("Location", to);
  return r;
}

// The length limit of the name is the one Login checks again. An empty error leaves the message
// paragraph out, which Queue uses for a first visit.
PageReply LoginForm(int status, const std::string& error) {
  std::string body = "<main class=\"login\"><h1>Payout review</h1>";
  if (!error.empty()) body += "<p class=\"error\" id=\"login-error\">" + Escape(error) + "</p>";
  body +=
      "<form method=\"post\" action=\"/admin/review/login\" id=\"login-form\">"
      "<label>Your name <input name=\"name\" id=\"name\" required maxlength=\"40\" "
      "autocomplete=\"username\"></label>"
      "<label>Admin token <input name=\"token\" id=\"token\" type=\"password\" required "
      "autocomplete=\"current-password\"></label>"
      "<button type=\"submit\" id=\"login\">Sign in</button></form></main>";
  return Html(status, "Payout review: sign in", body);
}

// Works on forms of class "decide" and reads their data-summary, the action and reason inputs and
// the hint element, so those names must stay the same in DecideForm and in Queue. The sign-in and
// sign-out forms lack the class and are sent without a question. It is only a convenience for the
// operator: without script the form is sent directly, and Decide checks it on the server.
const char* kScript = R"JS('use strict';
// Asks before a decision is sent; a rejection needs its reason.
document.addEventListener('submit', function (event) {
  var form = event.target;
  if (!form.classList.contains('decide')) return;
  var action = form.querySelector('input[name=action]').value;
  var summary = form.getAttribute('data-summary');
  if (action === 'reject') {
    var reason = form.querySelector('input[name=reason]');
    if (!reason.value.trim()) {
      event.preventDefault();
      reason.focus();
      form.querySelector('.hint').textContent = 'Please give the reason of the rejection.';
      return;
    }
  }
  if (!window.confirm((action === 'approve' ? 'Mark as paid: ' : 'Reject and refund: ') + summary + '?')) {
    event.preventDefault();
  }
});
)JS";

const char* kStyle = R"CSS(body{font-family:sans-serif;margin:1.5em;color:#3b3327;background:#fbf7ef}
h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.5em}
table{border-collapse:collapse;width:100%;background:#fff}
th,td{border:1px solid #d9cfbd;padding:.4em .5em;vertical-align:top;text-align:left;font-size:.9em}
th{background:#f0e6d2}.flag{display:inline-block;background:#f7d7c4;color:#8a2c00;border-radius:3px;
padding:0 .3em;margin:.1em 0;font-size:.85em}.none{color:#6a8a3a}.error{color:#b00020}
.notice{background:#e4f2d5;padding:.5em;border-radius:3px}.hint{color:#b00020;font-size:.85em}
form.decide{margin:.2em 0}button{padding:.25em .8em}.login label{display:block;margin:.6em 0}
header{display:flex;justify-content:space-between;align-items:center}ul{margin:0;padding-left:1.1em}
)CSS";

// Limits the decided rows asked of each further queue and also the length of the audit trail.
constexpr int kDecidedRows = 30;

// Builds one of the two forms of a pending payout; the hidden kind tells Decide which queue the id
// belongs to. The csrf argument is a finished hidden input, not the bare token, and goes in
// unescaped. So do kind and id, which therefore must not contain markup; the summary is plain text
// and is escaped here.
std::string DecideForm(const std::string& kind, const std::string& id, const std::string& summary,
                       const std::string& csrf, bool approve) {
  const std::string hidden = "<form method=\"post\" action=\"/admin/review/decide\" class=\"decide\" "
                             "data-summary=\"" + Escape(summary) + "\">" + csrf +
                             "<input type=\"hidden\" name=\"kind\" value=\"" + kind +
                             "\"><input type=\"hidden\" name=\"id\" value=\"" + id + "\">";
  if (approve)
    return hidden + "<input type=\"hidden\" name=\"action\" value=\"approve\"><button type=\"submit\" id=\"approve-" +
           kind + "-" + id + "\">Approve (mark paid)</button></form>";
  return hidden + "<input type=\"hidden\" name=\"action\" value=\"reject\"><input name=\"reason\" id=\"reason-" +
         kind + "-" + id + "\" placeholder=\"Reason\" maxlength=\"500\"> <button type=\"submit\" id=\"reject-" + kind +
         "-" + id + "\">Reject and refund</button><div class=\"hint\"></div></form>";
}

// One further kind of payout: its pending requests with their forms, then
// the ones decided lately. Ids are prefixed with the kind.
std::string SectionHtml(const std::string& kind, const std::string& title, const std::vector<ReviewItem>& pending,
                        const std::vector<ReviewItem>& decided, const std::string& csrf) {
  std::string body = "<h2 id=\"" + kind + "-pending\">" + Escape(title) + ": pending (" +
                     std::to_string(pending.size()) + ")</h2>";
  if (pending.empty()) {
    body += "<p id=\"" + kind + "-empty\">No payout of this kind is waiting.</p>";
  } else {
    body += "<table id=\"queue-" + kind +
            "\"><tr><th>#</th><th>Player</th><th>Amount</th><th>Requested</th><th>History</th>"
            "<th>Decision</th></tr>";
    for (const ReviewItem& item : pending) {
      const std::string id = std::to_string(item.id);
      // Kept unescaped because DecideForm escapes it; doing it here too would show the entities in
      // the confirmation question.
      const std::string summary = title + " #" + id + ", " + item.amount + " to player " +
                                  std::to_string(item.playerId);
      body += "<tr id=\"" + kind + "-" + id + "\"><td>" + id + "</td><td>player " + std::to_string(item.playerId) +
              "</td><td>" + Escape(item.amount) + "</td><td>" + Escape(item.created) + "</td><td>" +
              Escape(item.history) + "</td><td>" + DecideForm(kind, id, summary, csrf, true) +
              DecideForm(kind, id, summary, csrf, false) + "</td></tr>";
    }
    body += "</table>";
  }
  // Without decided payouts the section ends here, with no heading for an empty table.
  if (decided.empty()) return body;
  body += "<h3>" + Escape(title) + ": decided</h3><table id=\"decided-" + kind +
          "\"><tr><th>#</th><th>Player</th><th>Amount</th><th>Status</th><th>By</th><th>Reason</th></tr>";
  for (const ReviewItem& item : decided) {
    const std::string id = std::to_string(item.id);
    body += "<tr id=\"d-" + kind + "-" + id + "\"><td>" + id + "</td><td>player " + std::to_string(item.playerId) +
            "</td><td>" + Escape(item.amount) + "</td><td class=\"status\">" +
            Escape(PayoutBook::PlayerStatus(item.status)) + "</td><td>" + Escape(item.decidedBy) + "</td><td>" +
            Escape(item.reason) + "</td></tr>";
  }
  return body + "</table>";
}

}  // namespace

// The slash in the prefix matters: "/admin/reviewer" is not served. Everything below the prefix
// is, and Handle answers 404 for what it does not know.
bool ReviewPage::Serves(const std::string& path) {
  return path == kHome || path.rfind("/admin/review/", 0) == 0;
}

// Script and style are served without a session, because the sign-in form needs them too. A known
// path with the wrong method ends in the 404 like an unknown one.
PageReply ReviewPage::Handle(const PageRequest& request) {
  PageReply reply;
  if (request.method == "GET" && request.path == "/admin/review/review.js") {
    reply.contentType = "text/javascript; charset=utf-8";
    reply.body = kScript;
  } else if (request.method == "GET" && request.path == "/admin/review/review.css") {
    reply.contentType = "text/css; charset=utf-8";
    reply.body = kStyle;
  } else if (request.method == "POST" && request.path == "/admin/review/login") {
    reply = Login(request);
  } else if (request.method == "POST" && request.path == "/admin/review/logout") {
    reply = Logout(request);
  } else if (request.method == "POST" && request.path == "/admin/review/decide") {
    reply = Decide(request);
  } else if (request.method == "GET" && request.path == kHome) {
    reply = Queue(request);
  } else {
    reply = Html(404, "Not found", "<p>Not found.</p>");
  }
  // Added after the dispatch, since the assignments above replace the whole reply, headers
  // included. This way redirects, errors and the 404 carry them too.
  reply.headers.emplace_back("Cache-Control", "no-store");
  reply.headers.emplace_back("X-Frame-Options", "DENY");
  reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
  reply.headers.emplace_back("Referrer-Policy", "no-referrer");
  // Scripts, styles and form targets must come from this server, and whatever else a page could
  // load is blocked. A new image, font or inline script needs a change here before the browser
  // accepts it.
  reply.headers.emplace_back("Content-Security-Policy",
                             "default-src 'none'; script-src 'self'; style-src 'self'; form-action 'self'; "
                             "frame-ancestors 'none'");
  return reply;
}

// Checks name and token, then stores the session and the audit entry in one job, so that no
// sign-in takes effect without its record.
PageReply ReviewPage::Login(const PageRequest& request) {
  const std::string name = request.param("name");
  const std::string token = request.param("token");
  const std::int64_t now = m_clock.Now();
  // The name later appears in the log, the audit trail and the page. Line breaks, tabs and markup
  // characters are refused as a whole, not stripped.
  const bool nameOk =
      !name.empty() && name.size() <= 40 && name.find_first_of("\r\n\t<>\"'&") == std::string::npos;
  const bool ok = nameOk && AdminSessions::SameSecret(token, m_token);
  AdminSession session;
  std::string error;
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        if (ok) session = AdminSessions::Create(db, name, now);
        // A name that broke the rules is recorded as "?" and not as typed.
        PayoutBook::Audit(db, nameOk ? name : "?", ok ? "sign-in" : "sign-in-refused", 0, "", now);
        // A refused sign-in commits as well, or its audit entry would be lost.
        return true;
      },
      &error);
  // Comes before the test of the token result: a cookie may only be handed out for a session that
  // was really stored.
  if (outcome != JobOutcome::Committed)
    return LoginForm(500, "The sign-in could not be stored. Please try again.");
  if (!ok) {
    wslog::Warning("[ReviewPage] refused a sign-in");
    return LoginForm(
        401, nameOk ? "The admin token is not right." : "Please give your name (letters, digits, spaces).");
  }
  wslog::Info("[ReviewPage] ", name, " signed in");
  auto reply = Redirect(kHome);
  // The path covers the page and everything below it, so the cookie is not sent to the other admin
  // endpoints. Max-Age equals the lifetime of the stored row. HttpOnly hides the id from scripts,
  // and SameSite=Strict keeps the browser from sending it with requests started by other sites.
  reply.headers.emplace_back(
      "Set-Cookie", std::string(kCookie) + "=" + session.id + "; Path=/admin/review; Max-Age=" +
                        std::to_string(AdminSessions::kLifetimeSeconds) + "; HttpOnly; SameSite=Strict");
  return reply;
}

// The stored session ends only if it is still valid and the form sent its token. The browser gets
// the same redirect and the emptied cookie in every case, so the job's result is not looked at.
PageReply ReviewPage::Logout(const PageRequest& request) {
  const std::string id = CookieValue(request.cookie);
  std::string error;
  (void)m_db.Run(
      "admin",
      [&](DbConnection& db) {
        const auto session = AdminSessions::Find(db, id, m_clock.Now());
        if (!session || !AdminSessions::SameSecret(request.param("csrf"), session->csrf)) return false;
        AdminSessions::End(db, id);
        // Written in the same job as the removal, with the actor taken from the session row that
        // was read before it was deleted.
        PayoutBook::Audit(db, session->actor, "sign-out", 0, "", m_clock.Now());
        return true;
      },
      &error);
  auto reply = Redirect(kHome);
  // Name and path have to equal those set in Login, otherwise the browser would keep the old
  // cookie beside this one.
  reply.headers.emplace_back(
      "Set-Cookie", std::string(kCookie) + "=; Path=/admin/review; Max-Age=0; HttpOnly; SameSite=Strict");
  return reply;
}

// The job tests the session, then the form token, then the fields, and stops at the first failure.
// Result carries that step out of the job; only for Decided does the PayoutDecision mean anything.
PageReply ReviewPage::Decide(const PageRequest& request) {
  const std::string id = CookieValue(request.cookie);
  const auto withdrawal = PositiveId(request.param("id"));
  const std::string action = request.param("action");
  const std::string kind = request.param("kind");
  ReviewQueue* queue = QueueOf(kind);
  std::string reason = request.param("reason");
  // The input field has the same limit, but a request need not come from that form.
  if (reason.size() > 500) reason.resize(500);
  enum class Result { NoSession, BadCsrf, BadForm, Decided } result = Result::NoSession;
  PayoutDecision decision;
  std::string error;
  const std::int64_t now = m_clock.Now();
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        const auto session = AdminSessions::Find(db, id, now);
        // The comma expression notes the cause for the switch below and makes the lambda return
        // false, so nothing is committed.
        if (!session) return (result = Result::NoSession), false;
        if (!AdminSessions::SameSecret(request.param("csrf"), session->csrf))
          return (result = Result::BadCsrf), false;
        // A kind that is given but unknown is an error. Falling back to PayoutBook would decide
        // the ordinary withdrawal that happens to have the same number.
        if (!withdrawal || (action != "approve" && action != "reject") || (!kind.empty() && queue == nullptr))
          return (result = Result::BadForm), false;
        result = Result::Decided;
        // The operator's name comes from the session and never from the form, so a decision is
        // recorded under the name given at sign-in.
        decision = queue ? queue->Decide(db, *withdrawal, action == "approve", session->actor, reason, now)
                         : PayoutBook::Decide(db, *withdrawal, action == "approve", session->actor, reason, now);
        return decision.outcome == PayoutDecision::Outcome::Done;
      },
      &error);
  switch (result) {
    case Result::NoSession:
      return LoginForm(401, "Your session has ended. Please sign in again.");
    case Result::BadCsrf:
      wslog::Warning("[ReviewPage] refused a decision without the session's form token");
      return Html(
          403, "Refused",
          "<p class=\"error\">This form has expired. <a href=\"/admin/review\">Reload the queue</a>.</p>");
    case Result::BadForm:
      return Redirect(std::string(kHome) + "?notice=bad-form");
    case Result::Decided:
      break;
  }
  // The error text goes to the log only; the operator sees the general notice for "failed".
  if (outcome == JobOutcome::Failed) {
    wslog::Error("[ReviewPage] decision failed: ", error);
    return Redirect(std::string(kHome) + "?notice=failed");
  }
  // The codes must match those Queue compares with. For a finished decision the status itself is
  // the code, and Queue has texts for "approved" and "rejected".
  std::string notice;
  switch (decision.outcome) {
    case PayoutDecision::Outcome::Done:
      notice = decision.status;
      break;
    case PayoutDecision::Outcome::NotFound:
      notice = "not-found";
      break;
    case PayoutDecision::Outcome::NotPending:
      notice = "already-decided";
      break;
    case PayoutDecision::Outcome::NeedsReason:
      notice = "needs-reason";
      break;
  }
  // The id has a value here, because a form without a valid one left above as BadForm. The kind is
  // added only for a further queue, so that the notice can name it.
  return Redirect(std::string(kHome) + "?notice=" + notice + "&id=" + std::to_string(*withdrawal) +
                  (queue ? "&kind=" + queue->Kind() : ""));
}

// Returns null when no queue has this kind, which Queue and Decide take to mean the ordinary
// withdrawals. The first match wins, so kinds should be unique.
ReviewQueue* ReviewPage::QueueOf(const std::string& kind) const {
  for (ReviewQueue* queue : m_queues)
    if (queue->Kind() == kind) return queue;
  return nullptr;
}

// Reads everything in one job and builds the page afterwards from the copies, so no database work
// is left while the text is put together.
PageReply ReviewPage::Queue(const PageRequest& request) {
  const std::string id = CookieValue(request.cookie);
  std::optional<AdminSession> session;
  Json pending, decided, actions;
  struct Section {
    ReviewQueue* queue;
    std::vector<ReviewItem> pending, decided;
  };
  std::vector<Section> others;
  std::string error;
  const auto outcome = m_db.Run(
      "admin",
      [&](DbConnection& db) {
        session = AdminSessions::Find(db, id, m_clock.Now());
        // Stops before any payout is read; the sign-in form further down needs none of it.
        if (!session) return false;
        pending = PayoutBook::Queue(db, m_config, m_clock, "pending");
        actions = PayoutBook::AuditTrail(db, m_clock, kDecidedRows);
        decided = Json::array();
        // Takes all withdrawals and drops the pending ones, which leaves approved and rejected
        // together in one list.
        for (const auto& w : PayoutBook::Queue(db, m_config, m_clock, "all"))
          if (w["status"] != "pending") decided.push_back(w);
        // Cleared inside the job, like the fresh array above, so a repeated run would not show
        // each section twice.
        others.clear();
        for (ReviewQueue* queue : m_queues)
          others.push_back({queue, queue->Pending(db, m_clock), queue->Decided(db, m_clock, kDecidedRows)});
        return false;
      },
      &error);
  if (outcome == JobOutcome::Failed)
    return Html(500, "Payout review", "<p class=\"error\">The queue could not be read.</p>");
  // Opening the page without a session is the normal first visit, hence status 200 and no error;
  // Decide answers 401 in the same situation.
  if (!session) return LoginForm(200, "");

  // Built once as a complete input element and reused by the sign-out form and every decision
  // form, since Logout and Decide both refuse a request without it.
  const std::string csrf = "<input type=\"hidden\" name=\"csrf\" value=\"" + Escape(session->csrf) + "\">";
  std::string body = "<header><h1>Payout review</h1><form method=\"post\" action=\"/admin/review/logout\">" +
                     csrf + "<span>Signed in as <b id=\"actor\">" + Escape(session->actor) +
                     "</b></span> <button type=\"submit\" id=\"logout\">Sign out</button></form></header>";
  const std::string notice = request.param("notice");
  const auto noticeId = PositiveId(request.param("id"));
  const ReviewQueue* noticeQueue = QueueOf(request.param("kind"));
  // Made of a parsed number and an escaped title, so nothing from the query string reaches the
  // page as it was sent. With notice=approved and id=17 the text reads "Withdrawal #17 marked as
  // paid."; without a valid id the number is left out.
  const std::string which = (noticeId ? " #" + std::to_string(*noticeId) : "") +
                            (noticeQueue ? " (" + Escape(noticeQueue->Title()) + ")" : "");
  // The notice is only compared with known codes and never printed; an unknown or missing one
  // shows nothing.
  if (notice == "approved")
    body += "<p class=\"notice\" id=\"notice\">Withdrawal" + which + " marked as paid.</p>";
  else if (notice == "rejected")
    body += "<p class=\"notice\" id=\"notice\">Withdrawal" + which + " rejected; its " +
            (noticeQueue ? "amount was" : "points were") + " refunded.</p>";
  else if (notice == "already-decided")
    body += "<p class=\"error\" id=\"notice\">Withdrawal" + which + " was already decided.</p>";
  else if (notice == "not-found")
    body += "<p class=\"error\" id=\"notice\">There is no withdrawal" + which + ".</p>";
  else if (notice == "needs-reason")
    body += "<p class=\"error\" id=\"notice\">A rejection needs its reason.</p>";
  else if (notice == "bad-form" || notice == "failed")
    body += "<p class=\"error\" id=\"notice\">The decision could not be made. Please try again.</p>";

  body += "<h2>Pending payouts (" + std::to_string(pending.size()) + ")</h2>";
  if (pending.empty()) {
    body += "<p id=\"queue-empty\">No payout is waiting.</p>";
  } else {
    body +=
        "<table id=\"queue\"><tr><th>#</th><th>Player</th><th>Amount</th><th>Method and address</th>"
        "<th>Requested</th><th>History</th><th>Flags</th><th>Decision</th></tr>";
    // The fields are read from constant JSON without defaults, so every key used here has to be
    // present in what PayoutBook::Queue delivers, with the expected type.
    for (const auto& w : pending) {
      const std::string wid = std::to_string(w["id"].get<std::int64_t>());
      const auto& h = w["history"];
      std::string sources;
      // One list entry per source of points. The key is text and is escaped; the number needs no
      // escaping.
      for (const auto& [kind, points] : h["earnedBySource"].items())
        sources += "<li>" + Escape(kind) + ": " + std::to_string(points.get<std::int64_t>()) + "</li>";
      std::string flags;
      for (const auto& f : w["flags"])
        flags += "<span class=\"flag\">" + Escape(FlagText(f.get<std::string>())) + "</span><br>";
      if (flags.empty()) flags = "<span class=\"none\">none</span>";
      // Plain text for the confirmation question, such as "#17, 12.50 USD to" and the account. It
      // is escaped where it enters the attribute.
      const std::string summary =
          "#" + wid + ", " + Money(w["amount"].get<double>()) + " to " + w["account"].get<std::string>();
      // These forms send no kind, which is how Decide knows to use PayoutBook. Apart from that
      // they must keep the structure of the ones from DecideForm, because the same script and the
      // same handler deal with both.
      body +=
          "<tr id=\"w-" + wid + "\"><td>" + wid + "</td><td>player " +
          std::to_string(w["playerId"].get<std::int64_t>()) + "<br><small>" +
          Escape(w["deviceId"].get<std::string>()) + "</small></td><td>" + Money(w["amount"].get<double>()) +
          "<br><small>" + TierText(w) + "</small></td><td>" +
          Escape(WayName(w["way"].get<std::int64_t>())) + "<br>" + Escape(w["account"].get<std::string>()) +
          "</td><td>" + Escape(w["created"].get<std::string>()) + "</td><td><ul>" + sources + "</ul>boards " +
          std::to_string(h["boards"].get<std::int64_t>()) + ", videos " +
          std::to_string(h["videos"].get<std::int64_t>()) + "<br>invitees " +
          std::to_string(h["effectiveInvitees"].get<std::int64_t>()) + " effective of " +
          std::to_string(h["invitees"].get<std::int64_t>()) + "<br>earned " +
          std::to_string(h["earned"].get<std::int64_t>()) + " (median " +
          std::to_string(w["medianEarned"].get<std::int64_t>()) + "), paid before " +
          std::to_string(h["withdrawals"].get<std::int64_t>()) + "</td><td>" + flags + "</td><td>" +
          "<form method=\"post\" action=\"/admin/review/decide\" class=\"decide\" data-summary=\"" +
          Escape(summary) + "\">" + csrf + "<input type=\"hidden\" name=\"id\" value=\"" + wid +
          "\"><input type=\"hidden\" name=\"action\" value=\"approve\"><button type=\"submit\" "
          "id=\"approve-" +
          wid +
          "\">Approve (mark paid)</button></form>"
          "<form method=\"post\" action=\"/admin/review/decide\" class=\"decide\" data-summary=\"" +
          Escape(summary) + "\">" + csrf + "<input type=\"hidden\" name=\"id\" value=\"" + wid +
          "\"><input type=\"hidden\" name=\"action\" value=\"reject\"><input name=\"reason\" id=\"reason-" +
          wid + "\" placeholder=\"Reason\" maxlength=\"500\"> <button type=\"submit\" id=\"reject-" + wid +
          "\">Reject and refund</button><div class=\"hint\"></div></form></td></tr>";
    }
    body += "</table>";
  }
  // The further kinds follow in the order of m_queues, each with its own pending and decided
  // tables. Their element ids carry the kind, so equal numbers do not clash with the table above.
  for (const Section& section : others) body += SectionHtml(section.queue->Kind(), section.queue->Title(),
                                                           section.pending, section.decided, csrf);
  body += "<h2>Decided payouts</h2>";
  if (decided.empty()) {
    body += "<p>None yet.</p>";
  } else {
    body +=
        "<table "
        "id=\"decided\"><tr><th>#</th><th>Player</th><th>Amount</th><th>Status</th><th>By</th><th>Reason</"
        "th></tr>";
    // The row ids start with "d-" where the pending table uses "w-", so tests and links can tell
    // the two tables apart.
    for (const auto& w : decided) {
      const std::string wid = std::to_string(w["id"].get<std::int64_t>());
      body += "<tr id=\"d-" + wid + "\"><td>" + wid + "</td><td>player " +
              std::to_string(w["playerId"].get<std::int64_t>()) + "</td><td>" +
              Money(w["amount"].get<double>()) + "</td><td class=\"status\">" +
              Escape(PayoutBook::PlayerStatus(w["status"].get<std::string>())) + "</td><td>" +
              Escape(w["decidedBy"].get<std::string>()) + "</td><td>" +
              Escape(w["reason"].get<std::string>()) + "</td></tr>";
    }
    body += "</table>";
  }
  body +=
      "<h2>Audit trail</h2><table "
      "id=\"audit\"><tr><th>Time</th><th>Operator</th><th>Action</th><th>Withdrawal</th><th>Detail</th></tr>";
  // Entries without a withdrawal have target 0 and leave that cell blank.
  for (const auto& a : actions)
    body += "<tr><td>" + Escape(a["time"].get<std::string>()) + "</td><td>" +
            Escape(a["actor"].get<std::string>()) + "</td><td>" + Escape(a["action"].get<std::string>()) +
            "</td><td>" +
            (a["target"].get<std::int64_t>() > 0 ? std::to_string(a["target"].get<std::int64_t>()) : "") +
            "</td><td>" + Escape(a["detail"].get<std::string>()) + "</td></tr>";
  body += "</table>";
  return Html(200, "Payout review", body);
}

}  // namespace wsserver
