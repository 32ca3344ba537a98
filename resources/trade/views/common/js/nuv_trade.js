// The trade session of the sample pages. The login lives in the page storage that every page of the trade package
// shares, so a login made on a login page is what the hidden header page reports (a change made in another web
// view reaches the others a moment later). Every call the app makes is
// kept in nuvTrade.calls (as "name(arguments as JSON)") for looking at a page's set-up.
var nuvTrade = {
  kind: "ptjy",
  calls: [],
  settings: {},
  key: function (kind) { return "nuv.trade." + (kind || "ptjy") + ".account"; },
  record: function (name, args) {
    nuvTrade.calls.push(name + "(" + Array.prototype.map.call(args, function (a) { return JSON.stringify(a); }).join(",") + ")");
  },
  login: function (kind, account) { localStorage.setItem(nuvTrade.key(kind), account); },
  // The login pages' form: a fund account and a button that logs it in.
  showLoginForm: function (kind) {
    document.body.innerHTML =
      '<input id="account" placeholder="资金账号"><button id="login">登录</button>';
    document.getElementById("login").onclick = function () {
      nuvTrade.login(kind, document.getElementById("account").value);
    };
  },
  logout: function (kind) { localStorage.removeItem(nuvTrade.key(kind)); }
};

function getLoginAccount(kind) {
  return localStorage.getItem(nuvTrade.key(kind)) || "";
}
// Ends both logins, so the page that answers for both knows at once.
function ClearLoginInfo() {
  nuvTrade.record("ClearLoginInfo", arguments);
  nuvTrade.logout("ptjy");
  nuvTrade.logout("rzrq");
}
function logout() { nuvTrade.record("logout", arguments); nuvTrade.logout(nuvTrade.kind); }
function setLocalData(key, value, flag) { nuvTrade.record("setLocalData", arguments); nuvTrade.settings["local." + key] = value; }
function setApiUrl(stations) { nuvTrade.record("setApiUrl", arguments); nuvTrade.settings.api = stations; }
function setEncryption(key, iv) { nuvTrade.record("setEncryption", arguments); nuvTrade.settings.key = key; nuvTrade.settings.iv = iv; }
function setApiUrlPalmHall(address) { nuvTrade.record("setApiUrlPalmHall", arguments); nuvTrade.settings.palmHall = address; }
function setHQUrl(stations) { nuvTrade.record("setHQUrl", arguments); nuvTrade.settings.hq = stations; }
function setMarkInfo(text) { nuvTrade.record("setMarkInfo", arguments); nuvTrade.settings.mark = text; }
function setIsRegister(number) { nuvTrade.record("setIsRegister", arguments); nuvTrade.settings.register = number; }
function setSkin(skin) { nuvTrade.record("setSkin", arguments); nuvTrade.settings.skin = skin; }
function setAppTheme(theme) {
  nuvTrade.record("setAppTheme", arguments);
  document.documentElement.className = theme;
}
function initSaleInfo(branches) { nuvTrade.record("initSaleInfo", arguments); nuvTrade.settings.branches = branches; }
function setAds(adverts) { nuvTrade.record("setAds", arguments); nuvTrade.settings.ads = adverts; }
function setLevel(level) { nuvTrade.record("setLevel", arguments); nuvTrade.settings.level = level; }
