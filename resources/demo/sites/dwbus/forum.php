<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gbk" />
<title>LOL皮肤分享 - 英雄联盟 - 电玩巴士论坛 - Powered by Discuz!</title>
<meta name="keywords" content="LOL皮肤分享" />
<script type="text/javascript">var STYLEID = '4', STATICURL = 'static/', IMGDIR = 'static/image/common', VERHASH = 'Ed3', charset = 'gbk', discuz_uid = '0', cookiepre = 'tgbus_', cookiedomain = '', cookiepath = '/';</script>
<link rel="stylesheet" type="text/css" href="data/cache/style_4_common.css?Ed3" />
</head>
<body id="nv_forum" class="pg_forumdisplay">
<div id="pt" class="bm cl"><div class="z"><a href="./" class="nvhm" title="首页">电玩巴士论坛</a> <em>&rsaquo;</em> <a href="forum.php">论坛</a> <em>&rsaquo;</em> <a href="forum-242-1.html">LOL皮肤分享</a></div></div>
<div id="threadlist" class="tl bm bmw">
<div class="th"><table cellspacing="0" cellpadding="0"><tr><th colspan="2"><div class="tf">筛选: <a href="forum.php?mod=forumdisplay&amp;fid=242&amp;filter=author&amp;orderby=dateline" class="xi2">最新</a></div></th></tr></table></div>
<ul id="waterfall" class="ml waterfall cl">
<li style="width:227px;">
<div class="c cl">
<a title="麦林炮手 星际迷航 特效包" class="z" href="forum.php?mod=viewthread&amp;tid=318201&amp;extra=page%3D1%26filter%3Dauthor"><img alt="麦林炮手 星际迷航 特效包" src="data/attachment/forum/201503/02/tristana-star.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=318201&amp;extra=page%3D1" title="麦林炮手 星际迷航 特效包">麦林炮手 星际迷航 特效包</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>1</em></cite><a href="home.php?mod=space&amp;uid=8201">炮娘的炮台</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="黑暗之女暗黑元首全特效" class="z" href="forum.php?mod=viewthread&amp;tid=318188&amp;extra=page%3D1%26filter%3Dauthor"><img alt="黑暗之女暗黑元首全特效" src="data/attachment/forum/201503/02/annie-dark.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=318188&amp;extra=page%3D1" title="黑暗之女暗黑元首全特效">黑暗之女暗黑元首全特效</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>25</em></cite><a href="home.php?mod=space&amp;uid=8188">安妮的熊</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="亚索西部牛仔原画替换" class="z" href="forum.php?mod=viewthread&amp;tid=318175&amp;extra=page%3D1%26filter%3Dauthor"><img alt="亚索西部牛仔原画替换" src="data/attachment/forum/201503/01/yasuo-cowboy.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=318175&amp;extra=page%3D1" title="亚索西部牛仔原画替换">亚索西部牛仔原画替换</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>12</em></cite><a href="home.php?mod=space&amp;uid=8175">疾风剑豪</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="盖伦钢铁军团&amp;圣锤之毅合集" class="z" href="forum.php?mod=viewthread&amp;tid=318160&amp;extra=page%3D1%26filter%3Dauthor"><img alt="盖伦钢铁军团&amp;圣锤之毅合集" src="data/attachment/forum/201503/01/garen-steel.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=318160&amp;extra=page%3D1" title="盖伦钢铁军团&amp;圣锤之毅合集">盖伦钢铁军团&amp;圣锤之毅合集</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>34</em></cite><a href="home.php?mod=space&amp;uid=8160">德玛</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="伊泽瑞尔 未来战士 测试版" class="z" href="forum.php?mod=viewthread&amp;tid=318142&amp;extra=page%3D1%26filter%3Dauthor"><img alt="伊泽瑞尔 未来战士 测试版" src="data/attachment/forum/201503/01/ezreal-broken.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=318142&amp;extra=page%3D1" title="伊泽瑞尔 未来战士 测试版">伊泽瑞尔 未来战士 测试版</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>16</em></cite><a href="home.php?mod=space&amp;uid=8142">EZ</a></div>
</li>
<li style="width:227px;">
<div class="c cl">
<a title="阿狸偶像歌手无损版" class="z" href="forum.php?mod=viewthread&amp;tid=318130&amp;extra=page%3D1%26filter%3Dauthor"><img alt="阿狸偶像歌手无损版" src="data/attachment/forum/201503/01/ahri-missing.jpg" width="215" /> </a></div>
<h3 class="xw0"><a href="forum.php?mod=viewthread&amp;tid=318130&amp;extra=page%3D1" title="阿狸偶像歌手无损版">阿狸偶像歌手无损版</a></h3>
<div class="auth cl"><cite class="xg1 y">回复&nbsp;<em>4</em></cite><a href="home.php?mod=space&amp;uid=8130">九尾</a></div>
</li>
</ul>
</div>
<div class="pgs cl"><div class="pg"><strong>1</strong><a href="forum.php?mod=forumdisplay&amp;fid=242&amp;orderby=dateline&amp;filter=author&amp;orderby=dateline&amp;page=2" class="nxt">下一页</a></div></div>
<div id="ft" class="wp cl">Powered by <strong>Discuz! X2.5</strong> &copy; 2001-2015 电玩巴士</div>
</body>
</html>
