// The company-data pages' shared script. The app calls setF10Theme(n) (0 night, 1 day) and setServiceInfo(obj)
// after each load; the pages fetch "api/news/f10/<prefix><code>.json" from obj.url and call the app through
// "NUV_Native://" navigations. A second-level page finds the service info in the file origin's storage.
var f10 = {
  storageKey: "nuv.f10.serviceInfo",
  info: null,
  queue: [],
  sending: false,
  escape: function (text) {
    return String(text === undefined || text === null ? "" : text).replace(/[&<>"']/g, function (c) {
      return { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" }[c];
    });
  },
  // One command at a time, as the app reads one navigation after another.
  send: function (command) {
    f10.queue.push(command);
    if (!f10.sending) f10.sendNext();
  },
  sendNext: function () {
    var command = f10.queue.shift();
    if (command === undefined) { f10.sending = false; return; }
    f10.sending = true;
    var frame = document.createElement("iframe");
    frame.style.display = "none";
    frame.src = "NUV_Native://" + command;
    document.body.appendChild(frame);
    setTimeout(function () { frame.remove(); f10.sendNext(); }, 80);
  },
  open: function (page) { f10.send("switchWebView:" + page); },
  // The file's "news" member, or null when the station has none.
  fetch: function (prefix, done) {
    if (!f10.info || !f10.info.url) { done(null); return; }
    fetch(f10.info.url + "api/news/f10/" + prefix + encodeURIComponent(f10.info.code) + ".json")
      .then(function (response) { return response.ok ? response.json() : null; })
      .then(function (body) { done(body && body.news !== undefined ? body.news : null); })
      .catch(function () { done(null); });
  },
  // Rows of [label, value] as a two-column table.
  pairs: function (rows) {
    return '<table class="pairs">' + rows.map(function (r) {
      return "<tr><th>" + f10.escape(r[0]) + "</th><td>" + f10.escape(r[1]) + "</td></tr>";
    }).join("") + "</table>";
  },
  // A list as a table with the given columns ([key, title], or [key, title, true] for the one column whose long
  // texts wrap; the others keep their words on one line).
  table: function (list, columns) {
    if (!list || !list.length) return '<p class="empty">暂无数据</p>';
    var cell = function (tag, c, text) {
      return "<" + tag + (c[2] ? ' class="wrap"' : "") + ">" + f10.escape(text) + "</" + tag + ">";
    };
    return '<table class="list"><tr>' + columns.map(function (c) { return cell("th", c, c[1]); }).join("") +
      "</tr>" + list.map(function (row) {
        return "<tr>" + columns.map(function (c) { return cell("td", c, row[c[0]]); }).join("") + "</tr>";
      }).join("") + "</table>";
  },
  fill: function (id, html) {
    var node = document.getElementById(id);
    if (node) node.innerHTML = html;
  },
  none: '<p class="empty">暂无数据</p>'
};

// What each file shows, into the element of its name.
f10.show = {
  overview: function (news) {
    f10.fill("gsgk", news ? f10.pairs([["公司名称", news.gsmc], ["上市日期", news.ssrq], ["发行价格", news.fxjg],
      ["发行数量", news.fxsl], ["所属地区", news.ssdq], ["所属行业", news.sshy], ["主营业务", news.zyyw]]) : f10.none);
  },
  capital: function (news) {
    f10.fill("gbqk", news ? f10.pairs([["总股本", news.zgb], ["流通A股", news.ltag], ["股东人数", news.gdrs],
      ["人均持股", news.rjcg]]) : f10.none);
  },
  figures: function (news) {
    f10.fill("cwxx", news ? f10.pairs([["截止日期", news.jzrq], ["每股收益", news.mgsy], ["营业收入(万元)", news.yysr],
      ["净利润(万元)", news.jlr], ["每股净资产", news.mgjzc], ["净资产收益率", news.jzcsyl]]) : f10.none);
  },
  holders: function (news) {
    var columns = [["gdpm", "排名"], ["gdmc", "股东名称", true], ["zgbbl", "占比"], ["cgbd", "变动"]];
    f10.fill("gd1", f10.table(news && news["1"], columns));
    f10.fill("gd2", f10.table(news && news["2"], columns));
  },
  funds: function (news) {
    f10.fill("jjcg", f10.table(news, [["jjmc", "基金名称", true], ["zgbl", "占流通股比"], ["cgbd", "变动"]]));
  },
  dividends: function (news) {
    f10.fill("fhsp", f10.table(news, [["fhnd", "年度"], ["fhfa", "方案", true], ["cqrq", "除权日"]]));
  },
  // A statement's coded items in code order.
  statement: function (id) {
    return function (news) {
      var rows = news ? Object.keys(news).sort().map(function (key) { return [key, news[key]]; }) : [];
      f10.fill(id, rows.length ? f10.pairs(rows) : f10.none);
    };
  }
};

function setF10Theme(theme) {
  document.documentElement.className = theme === 0 || theme === "0" ? "night" : "day";
}

function setServiceInfo(info) {
  f10.info = info || {};
  try { localStorage.setItem(f10.storageKey, JSON.stringify(f10.info)); } catch (e) { /* storage off: this page only */ }
  var name = document.getElementById("stockName");
  if (name) name.textContent = f10.info.name || "";
  if (typeof f10Render === "function") f10Render(f10.info);
}

// Second-level pages: the info the home page kept.
document.addEventListener("DOMContentLoaded", function () {
  if (f10.info || !document.body.hasAttribute("data-stored-info")) return;
  var stored = null;
  try { stored = JSON.parse(localStorage.getItem(f10.storageKey) || "null"); } catch (e) { stored = null; }
  if (stored) setServiceInfo(stored);
});
