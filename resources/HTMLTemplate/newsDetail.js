// The article page's functions: the app calls them after the page has loaded, and the page reports taps to the
// app through the message bridge. Each call is kept in pageCalls, the page's own record of what it was asked.
var pageCalls = [];
var pageState = { night: false, bigFont: false, collected: false };

function record(name, args) {
    pageCalls.push(name + '(' + Array.prototype.slice.call(args).join(',') + ')');
}

function send(name, data) {
    if (window.NUVBridge) NUVBridge.callHandler(name, data);
}

function frameOf(element) {
    var box = element.getBoundingClientRect();
    return { x: box.left, y: box.top, width: box.width, height: box.height };
}

function applyTheme() {
    document.body.className = (pageState.night ? 'night' : '') + (pageState.bigFont ? ' bigFont' : '');
}

function onNightModeSwitch(day) {
    record('onNightModeSwitch', arguments);
    pageState.night = String(day) === '0';
    if (document.body) applyTheme();
}

function onWebviewInit(day, bigFont) {
    record('onWebviewInit', arguments);
    pageState.night = String(day) === '0';
    pageState.bigFont = String(bigFont) === '1';
    applyTheme();
}

function setIsCollected(collected) {
    record('setIsCollected', arguments);
    pageState.collected = String(collected) === '1';
    document.getElementById('star').className = pageState.collected ? 'collected' : '';
}

function onStarClick() {
    setIsCollected(pageState.collected ? '0' : '1');
    send('collect', pageState.collected ? '1' : '0');
}

function setRelativeCode(stocks) {
    pageCalls.push('setRelativeCode(' + JSON.stringify(stocks) + ')');
    showRelative((stocks || []).map(function (stock) {
        return { linkType: stock.linkType, stockId: stock.code, stockType: stock.type, name: stock.name };
    }));
}

// The outside feed's related codes: "name(code_market)" entries separated by commas or spaces.
function setGAORelativeCode(text) {
    record('setGAORelativeCode', arguments);
    var stocks = [];
    String(text).split(/[,，\s]+/).forEach(function (entry) {
        var match = /^(.*)\(([^)]+)\)$/.exec(entry);
        if (entry) stocks.push({ linkType: 'toStockDetail', stockId: match ? match[2] : entry, stockType: '', name: match ? match[1] : entry });
    });
    showRelative(stocks);
}

function showRelative(stocks) {
    var box = document.getElementById('relative');
    box.textContent = '';
    if (!stocks.length) return;
    var title = document.createElement('div');
    title.className = 'relativeTitle';
    title.textContent = '相关股票';
    box.appendChild(title);
    stocks.forEach(function (stock) {
        var link = document.createElement('span');
        link.className = 'relativeStock';
        link.textContent = stock.name || stock.stockId;
        link.setAttribute('linkType', stock.linkType || '');
        link.setAttribute('stockId', stock.stockId || '');
        link.setAttribute('stockType', stock.stockType || '');
        link.onclick = function () { onLinkSpanClick(link); };
        box.appendChild(link);
    });
}

function showVedio(poster, url, width, height) {
    record('showVedio', arguments);
    var box = document.getElementById('video');
    box.textContent = '';
    var image = document.createElement('img');
    image.src = 'file://' + poster;
    if (width > 0 && height > 0) image.style.aspectRatio = width + ' / ' + height;
    var play = document.createElement('span');
    play.className = 'play';
    box.appendChild(image);
    box.appendChild(play);
    box.style.display = 'block';
    box.onclick = function () {
        var frame = frameOf(box);
        frame.src = url;
        send('vedioDidClicked', frame);
    };
}

function setPDF(hasBody) {
    record('setPDF', arguments);
    document.getElementById('pdf').style.display = 'block';
    if (String(hasBody) === '0') document.getElementById('content').style.display = 'none';
}

function onPDFClick() {
    send('pdfIconClicked', null);
}

function onImageClick(image) {
    var images = Array.prototype.slice.call(document.querySelectorAll('#content img'));
    var frame = frameOf(image);
    frame.index = images.indexOf(image);
    send('imageDidClicked', frame);
}

function onLinkSpanClick(span) {
    send('linkDidClicked', {
        linkType: span.getAttribute('linkType') || '',
        stockId: span.getAttribute('stockId') || '',
        stockType: span.getAttribute('stockType') || ''
    });
}

// "replaceimage" + address + "," + local file: the picture whose id is the address shows the file.
function imageDownLoadComplete(data) {
    var text = String(data);
    if (text.indexOf('replaceimage') !== 0) return;
    text = text.substring('replaceimage'.length);
    var comma = text.lastIndexOf(',');
    if (comma < 0) return;
    var address = text.substring(0, comma);
    var path = text.substring(comma + 1);
    var images = document.querySelectorAll('#content img');
    for (var i = 0; i < images.length; ++i) {
        if (images[i].id === address) images[i].src = 'file://' + path;
    }
}

if (window.NUVBridge) NUVBridge.registerHandler('imageDownLoadComplete', function (data) { imageDownLoadComplete(data); });
