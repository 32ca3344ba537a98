// The trade session of the sample pages. The login lives in the page storage that every page of the trade package
// shares, so a login made on a login page is what the hidden header page reports (a change made in another web
// view reaches the others a moment later). Every call the app makes is
// kept in nuvTrade.calls (as "name(arguments as JSON)") for looking at a page's set-up.
var nuvTrade = {
  kind: "ptjy",
  calls: [],
  settings: {},
  // Milliseconds a call to the trade service may take before the page gives up on it.
  timeoutMs: 5000,
  // The page the login continues to ("" for the trade index) and its parameter, from jumpToView.
  jump: { key: "", param: "" },
  // Commands wait their turn: each goes out in its own frame, a little after the one before, so none replaces
  // another and they arrive in order.
  queue: [],
  sending: false,
  key: function (kind) { return "nuv.trade." + (kind || "ptjy") + ".account"; },
  record: function (name, args) {
    nuvTrade.calls.push(name + "(" + Array.prototype.map.call(args, function (a) { return JSON.stringify(a); }).join(",") + ")");
  },
  login: function (kind, account, session) {
    localStorage.setItem(nuvTrade.key(kind), account);
    localStorage.setItem("nuv.trade." + kind + ".session", JSON.stringify(session || {}));
  },
  session: function (kind) {
    try { return JSON.parse(localStorage.getItem("nuv.trade." + (kind || nuvTrade.kind) + ".session")) || {}; }
    catch (e) { return {}; }
  },
  logout: function (kind) {
    localStorage.removeItem(nuvTrade.key(kind));
    localStorage.removeItem("nuv.trade." + kind + ".session");
  },
  // The folder "trade/views/" of the package this page belongs to.
  root: function () {
    var href = location.href.split("#")[0].split("?")[0];
    var at = href.indexOf("/trade/");
    return href.slice(0, at) + "/trade/views/";
  },
  send: function (command) {
    nuvTrade.queue.push(command);
    if (!nuvTrade.sending) nuvTrade.sendNext();
  },
  sendNext: function () {
    var command = nuvTrade.queue.shift();
    if (command === undefined) { nuvTrade.sending = false; return; }
    nuvTrade.sending = true;
    var frame = document.createElement("iframe");
    frame.style.display = "none";
    frame.src = "NUV_Native://" + command;
    document.body.appendChild(frame);
    setTimeout(function () { frame.remove(); nuvTrade.sendNext(); }, 80);
  },
  // Opens a page of the package in a new trade screen, or in this one (mode "0").
  open: function (path, mode) { nuvTrade.send("switchWebView:" + path + ":0:" + (mode || "1")); },
  // A call to the trade service: `done` gets the answer of a success, `fail` a text for the user.
  call: function (name, body, done, fail) {
    var api = getApiUrl();
    if (!api) { fail("未取得交易站点"); return; }
    var controller = new AbortController();
    var timer = setTimeout(function () { controller.abort(); }, nuvTrade.timeoutMs);
    fetch(api + name, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(body || {}),
      signal: controller.signal
    }).then(function (response) {
      if (!response.ok) throw new Error("交易服务暂不可用（" + response.status + "）");
      return response.json();
    }).then(function (reply) {
      clearTimeout(timer);
      if (reply.errCode === "0") done(reply); else fail(reply.errMsg || "交易服务返回错误");
    }).catch(function (error) {
      clearTimeout(timer);
      fail(error.name === "AbortError" ? "交易服务响应超时" : error.message.indexOf("交易") === 0 ? error.message : "网络连接失败");
    });
  },
  // A call made with this page's login.
  authorised: function (name, body, done, fail) {
    body = body || {};
    body.token = nuvTrade.session().token || "";
    nuvTrade.call(name, body, done, fail);
  },
  showError: function (text) {
    var box = document.getElementById("error");
    if (box) { box.textContent = text; box.style.display = text ? "block" : "none"; }
  },
  text: function (id, value) { var e = document.getElementById(id); if (e) e.textContent = value; },
  // The login pages' form: a fund account, a password and a button that logs them in at the trade service.
  showLoginForm: function (kind) {
    nuvTrade.kind = kind;
    document.body.innerHTML =
      // The app lays its round back control over the header's left end, which stays clear for it.
      '<header class="with-back">' + (kind === "rzrq" ? "融资融券登录" : "普通交易登录") + '</header>' +
      '<main><input id="account" placeholder="资金账号" autocomplete="off">' +
      '<input id="password" type="password" placeholder="交易密码">' +
      '<button id="login" class="primary">登录</button><p id="error" class="error"></p></main>';
    document.getElementById("login").onclick = function () { nuvTrade.submitLogin(kind); };
  },
  submitLogin: function (kind) {
    var account = document.getElementById("account").value;
    var password = document.getElementById("password").value;
    nuvTrade.showError("");
    if (!account || !password) { nuvTrade.showError("请输入资金账号和交易密码"); return; }
    nuvTrade.call("login", { account: account, password: password }, function (reply) {
      if (reply.kind !== kind) { nuvTrade.showError(kind === "rzrq" ? "该账号不是信用账号" : "该账号不是普通账号"); return; }
      nuvTrade.login(kind, reply.account, { token: reply.token, account: reply.account, name: reply.name, yybdm: reply.yybdm });
      nuvTrade.afterLogin(kind, reply, password);
    }, nuvTrade.showError);
  },
  // What the app learns of a login, then the page the login was opened for. The client's account and password go
  // to the app's memory for the business hall's signed-in pages.
  afterLogin: function (kind, reply, password) {
    var ids = { ptjy: "", rzrq: "" };
    ids[kind] = kind + reply.account;
    nuvTrade.send("tradeClientId:" + JSON.stringify([ids]));
    nuvTrade.send("SaveOrUpdateLocalData:" + kind + "LszhList:" + JSON.stringify([reply.account]));
    nuvTrade.send("onLoginTrade:" + JSON.stringify({ fundid: reply.account, name: reply.name, yybdm: reply.yybdm,
                                                       khbz: reply.account, jymm: password || "" }));
    nuvTrade.send("setTradeTimeout:" + (localStorage.getItem("nuv.trade.timeout") || "30"));
    nuvTrade.send("timerAction:" + kind + ":start");
    var key = nuvTrade.jump.key;
    if (key === "NUV_Bind_ZJZH") {
      nuvTrade.send("backZjzhBinde:" + JSON.stringify({ account: reply.account }));
    } else if (nuvTrade.pages[key]) {
      if (key === "UQ_JY_OTC" && nuvTrade.jump.param) localStorage.setItem("nuv.trade.product", nuvTrade.jump.param);
      nuvTrade.open(nuvTrade.pages[key], "0");
    } else {
      nuvTrade.open(kind + "/home/" + kind + "_index.html", "-100");
    }
  },
  // The pages of the trade function keys below "trade/views/".
  pages: {
    UQ_WeiTuo_JY: "ptjy/home/ptjy_index.html",
    UQ_YinZheng_ZZ: "ptjy/yzzz/yzzz.html",
    UQ_JY_XGSG: "ptjy/xgsg/xgsg.html",
    UQ_ChiCang_CX: "ptjy/cccx/cccx.html",
    NUV_SM_KFSJJ: "kfsjj/home/kfsjj_index.html",
    NUV_SM_RZRQ: "rzrq/home/rzrq_index.html",
    NUV_SM_GZJY: "gfzr/home/home.html",
    NUV_SM_JYMR: "ptjy/wtxd/ptjy_wtmr.html",
    NUV_SM_JYMC: "ptjy/wtxd/ptjy_wtmc.html",
    NUV_RZRQ_RZMR: "rzrq/wtxd/rzrq_rzmr.html",
    NUV_RZRQ_RQMC: "rzrq/wtxd/rzrq_rqmc.html",
    NUV_RZRQ_PTMR: "rzrq/wtxd/rzrq_ptmr.html",
    NUV_RZRQ_PTMC: "rzrq/wtxd/rzrq_ptmc.html",
    NUV_SM_ETF: "etf/home/home.html",
    NUV_SM_LOF: "lof/home/home.html",
    UQ_JY_OTC_List: "otc/cpzx/cpzx.html",
    UQ_JY_ZJCC: "grzx/detail/zcfx-detail.html",
    UQ_JY_GGT: "ggt/home/home.html",
    UQ_JY_GFZR: "gfzr/home/home.html",
    UQ_JY_OTC: "otc/rg/rg.html",
    UQ_JY_GZNHG: "gznhg/home/home.html",
    UQ_JY_ZQZY: "zqzy/home/home.html"
  }
};

function getLoginAccount(kind) {
  return localStorage.getItem(nuvTrade.key(kind)) || "";
}
// The trade service's address: the selected entry of the trade site list the app handed over.
function getApiUrl() {
  try {
    var sites = JSON.parse(localStorage.getItem("nuv.trade.api"));
    var list = sites.urllist || [];
    return list[parseInt(sites.index, 10) || 0] || list.filter(function (u) { return u; })[0] || "";
  } catch (e) { return ""; }
}
// Ends both logins, so the page that answers for both knows at once.
function ClearLoginInfo() {
  nuvTrade.record("ClearLoginInfo", arguments);
  nuvTrade.logout("ptjy");
  nuvTrade.logout("rzrq");
}
function logout() { nuvTrade.record("logout", arguments); nuvTrade.logout(nuvTrade.kind); }
// A time-out ends the login at the trade service and in the pages.
function TimeoutHandler(kind) {
  nuvTrade.record("TimeoutHandler", arguments);
  var token = nuvTrade.session(kind).token;
  nuvTrade.logout(kind);
  if (token) nuvTrade.call("logout", { token: token }, function () {}, function () {});
  if (typeof onTimeout === "function") onTimeout(kind);
}
function jumpToView(key, param) { nuvTrade.record("jumpToView", arguments); nuvTrade.jump = { key: key || "", param: param || "" }; }
function removeLocalData(key) { nuvTrade.record("removeLocalData", arguments); delete nuvTrade.settings["local." + key]; }
function setLocalData(key, value, flag) { nuvTrade.record("setLocalData", arguments); nuvTrade.settings["local." + key] = value; }
function setApiUrl(stations) {
  nuvTrade.record("setApiUrl", arguments);
  nuvTrade.settings.api = stations;
  localStorage.setItem("nuv.trade.api", JSON.stringify(stations));
}
function setEncryption(key, iv) { nuvTrade.record("setEncryption", arguments); nuvTrade.settings.key = key; nuvTrade.settings.iv = iv; }
function setApiUrlPalmHall(address) { nuvTrade.record("setApiUrlPalmHall", arguments); nuvTrade.settings.palmHall = address; }
function setHQUrl(stations) { nuvTrade.record("setHQUrl", arguments); nuvTrade.settings.hq = stations; }
function setApiUrlNews(address) { nuvTrade.record("setApiUrlNews", arguments); nuvTrade.settings.news = address; }
function setApiUrlAuth(address) { nuvTrade.record("setApiUrlAuth", arguments); nuvTrade.settings.auth = address; }
function setApiUrlSystem(address) { nuvTrade.record("setApiUrlSystem", arguments); nuvTrade.settings.system = address; }
function setHqTime(time) { nuvTrade.record("setHqTime", arguments); nuvTrade.settings.hqTime = time; }
function setMarkInfo(text) { nuvTrade.record("setMarkInfo", arguments); nuvTrade.settings.mark = text; }
function setIsRegister(number) { nuvTrade.record("setIsRegister", arguments); nuvTrade.settings.register = number; }
function setSkin(skin) { nuvTrade.record("setSkin", arguments); nuvTrade.settings.skin = skin; }
function setAppTheme(theme) {
  nuvTrade.record("setAppTheme", arguments);
  document.documentElement.className = theme;
}
function setF10Theme(theme) {
  nuvTrade.record("setF10Theme", arguments);
  // The web screens send 0 for the night skin and 1 for the day skin.
  document.documentElement.className = theme === "0" || theme === 0 || theme === "night" ? "night" : "day";
}
function initSaleInfo(branches) { nuvTrade.record("initSaleInfo", arguments); nuvTrade.settings.branches = branches; }
function setAds(adverts) { nuvTrade.record("setAds", arguments); nuvTrade.settings.ads = adverts; }
function setLevel(level) { nuvTrade.record("setLevel", arguments); nuvTrade.settings.level = level; }
function handlePageBack() { nuvTrade.record("handlePageBack", arguments); if (typeof onPageBack === "function") onPageBack(); }
function onRefresh() { nuvTrade.record("onRefresh", arguments); if (typeof refreshPage === "function") refreshPage(); }
function setIsHaveSIM(answer) { nuvTrade.record("setIsHaveSIM", arguments); nuvTrade.settings.sim = answer; }
function setDeveiceID(identifier) { nuvTrade.record("setDeveiceID", arguments); nuvTrade.settings.device = identifier; }
