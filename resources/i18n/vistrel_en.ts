<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DesktopFallback</name>
    <message>
        <source>没有找到可以打开此网址的浏览器，请复制网址后在浏览器中打开：</source>
        <translation>No browser was found to open this address. Copy it and open it in a browser:</translation>
    </message>
    <message>
        <source>没有找到可以打开此文件夹的文件管理器，文件夹位置：</source>
        <translation>No file manager was found to open this folder. The folder is:</translation>
    </message>
    <message>
        <source>没有找到可以显示此文件的文件管理器，文件位置：</source>
        <translation>No file manager was found to show this file. The file is:</translation>
    </message>
</context>
<context>
    <name>ChangeJournal</name>
    <message numerus="yes">
        <source>%n 项更改的类型「%1」无法识别</source>
        <translation>
            <numerusform>%n change is of an unknown kind “%1”</numerusform>
            <numerusform>%n changes are of an unknown kind “%1”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项更改不属于任何一次操作</source>
        <translation>
            <numerusform>%n change belongs to no action</numerusform>
            <numerusform>%n changes belong to no action</numerusform>
        </translation>
    </message>
    <message>
        <source>未完成的更改 #%1（%2「%3」）所对应的记录已不存在</source>
        <translation>the record of the unfinished change #%1 (%2 “%3”) is gone</translation>
    </message>
    <message>
        <source>缺少表 %1</source>
        <translation>table %1 is missing</translation>
    </message>
    <message>
        <source>表 %1 缺少列 %2</source>
        <translation>table %1 lacks the columns %2</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>无法加载引擎库 %1：文件不存在（%2）</source>
        <translation>Cannot load the engine library %1: the file does not exist (%2)</translation>
    </message>
    <message>
        <source>无法加载引擎库 %1：%2</source>
        <translation>Cannot load the engine library %1: %2</translation>
    </message>
    <message>
        <source>引擎库 %1 缺少导出函数 %2</source>
        <translation>The engine library %1 lacks the function %2</translation>
    </message>
</context>
<context>
    <name>GameFolder</name>
    <message>
        <source>计算机中未检测到英雄联盟存在，请手动搜索。</source>
        <translation>League of Legends was not found on this computer. Please locate it yourself.</translation>
    </message>
    <message>
        <source>请选择路径带有「英雄联盟」的目录。</source>
        <translation>Choose the folder whose path contains “英雄联盟”.</translation>
    </message>
    <message>
        <source>游戏路径选择错误，程序被强制关闭。</source>
        <translation>That is not the game folder. The program will now close.</translation>
    </message>
    <message>
        <source>未设置英雄联盟游戏目录，请先在「偏好设置」→「路径设置」中选择游戏路径。</source>
        <translation>No game folder is set. Choose it first under “Preferences” → “Paths”.</translation>
    </message>
</context>
<context>
    <name>GreetingWindow</name>
    <message>
        <source>感谢大家一直以来对QuillMark的支持！
背景：黄昏时分的山峦，点击任意处继续。</source>
        <translation>Thank you for your continued support of QuillMark!
Background: mountains at dusk. Click anywhere to continue.</translation>
    </message>
</context>
<context>
    <name>MountRecord</name>
    <message>
        <source>启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Disabled</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>SearchTool</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>英雄</source>
        <translation>Hero</translation>
    </message>
    <message>
        <source>链接</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>皮肤名</source>
        <translation>Skin name</translation>
    </message>
    <message>
        <source>文件大小</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>上传时间</source>
        <translation>Uploaded</translation>
    </message>
    <message>
        <source>皮肤</source>
        <translation>Skins</translation>
    </message>
    <message>
        <source>链接1</source>
        <translation>Link 1</translation>
    </message>
    <message>
        <source>链接2</source>
        <translation>Link 2</translation>
    </message>
</context>
<context>
    <name>TimeText</name>
    <message>
        <source>按记录原样显示</source>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>VistrelTexts</name>
    <message>
        <source>这个英雄在这个网站上暂时没有皮肤。</source>
        <translation>This site has no skins of this hero yet.</translation>
    </message>
    <message>
        <source>询问</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>请确认是否关闭？</source>
        <translation>Close the program?</translation>
    </message>
    <message>
        <source>QuillMark皮肤搜索工具</source>
        <translation>QuillMark skin search tool</translation>
    </message>
    <message>
        <source>正在检查网络连接。</source>
        <translation>Checking the network connection.</translation>
    </message>
    <message>
        <source>连接到网络失败，请检查网络连接。</source>
        <translation>Cannot connect to the network. Please check your connection.</translation>
    </message>
    <message>
        <source>请输入英雄的名称。</source>
        <translation>Please enter a hero&apos;s name.</translation>
    </message>
    <message>
        <source>查询不到你要找的英雄，请输入英雄的官方名称,比如：“麦林炮手”。</source>
        <translation>Hero not found. Enter the hero&apos;s official name, for example “麦林炮手”.</translation>
    </message>
    <message>
        <source>请输入关键字。</source>
        <translation>Please enter a keyword.</translation>
    </message>
    <message>
        <source>你搜索的关键字未搜到任何内容，请点击下一页继续尝试。</source>
        <translation>Nothing found for that keyword. Click “Next” to try the next page.</translation>
    </message>
    <message>
        <source>已经是第一页。</source>
        <translation>This is the first page.</translation>
    </message>
    <message>
        <source>复制成功！</source>
        <translation>Copied!</translation>
    </message>
    <message>
        <source>请选中一个表项。</source>
        <translation>Please select an item.</translation>
    </message>
    <message>
        <source>WIN8/WIN8.1系统出现此问题，请进入控制面板-更新，找到ie浏览器的升级补丁并安装，若找不到请把所有的补丁安装后即可。</source>
        <translation>On Windows 8/8.1, open Control Panel → Update, find the Internet Explorer update and install it; if you cannot find it, install all updates.</translation>
    </message>
    <message>
        <source>该链接不是本站的网页地址，已拒绝打开。</source>
        <translation>That link does not lead to a page of this site; it was not opened.</translation>
    </message>
    <message>
        <source>第%1页</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>VistrelWindow</name>
    <message>
        <source>Ttianta皮肤</source>
        <translation>Ttianta skins</translation>
    </message>
    <message>
        <source>诗蓝皮肤</source>
        <translation>Shilan skins</translation>
    </message>
    <message>
        <source>电玩巴士皮肤</source>
        <translation>Dianwan Bashi skins</translation>
    </message>
    <message>
        <source>列表全是空白？</source>
        <translation>Lists all blank?</translation>
    </message>
    <message>
        <source>程序信息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>英雄列表</source>
        <translation>Heroes</translation>
    </message>
    <message>
        <source>重新加载</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>搜索：</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source> 双击打开网页后，若出现「404 Not Found」，请使用火狐浏览器打开，点我下载。</source>
        <translation> If a page shows “404 Not Found”, open it in Firefox. Click here to download Firefox.</translation>
    </message>
    <message>
        <source>点击下方标签加载皮肤列表</source>
        <translation>Click a tab below to load its skin list</translation>
    </message>
    <message>
        <source>更新日志：</source>
        <translation>Change log:</translation>
    </message>
    <message>
        <source>第0页</source>
        <translation>Page 0</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>本程序不支持XP系统，因为本程序调用了计算机内的IE内核，所以本机的IE版本对于本程序的使用有很大的影响（若不是XP系统，一般WIN7会出现这种问题），若出现皮肤或英雄列表全部为空白状态，请升级本机的IE浏览器，针对WIN7，我们给出了最新的IE浏览器升级方案：</source>
        <translation>This program does not support Windows XP. It uses the Internet Explorer engine of your computer, so the installed IE version matters a great deal (outside XP, this mostly happens on Windows 7). If the skin or hero lists are all blank, update Internet Explorer. For Windows 7, here is the newest IE update:</translation>
    </message>
    <message>
        <source>下载 Internet Explorer 11（脱机安装程序） </source>
        <translation>Download Internet Explorer 11 (offline installer) </translation>
    </message>
    <message>
        <source>请选择中文简体版本并选择相应的系统版本，WIN764位或者32位，具体位数请右击计算机-属性查看。</source>
        <translation>Choose the Simplified Chinese version and the matching system version, Windows 7 64-bit or 32-bit (right-click Computer → Properties to see which).</translation>
    </message>
    <message>
        <source>其他系统出现此问题？（WIN8/WIN8.1）</source>
        <translation>Same problem on another system? (Windows 8/8.1)</translation>
    </message>
    <message>
        <source>程序名称：QuillMark皮肤搜索工具</source>
        <translation>Program: QuillMark skin search tool</translation>
    </message>
    <message>
        <source>文件名：vistrel.exe</source>
        <translation>File name: vistrel.exe</translation>
    </message>
    <message>
        <source>程序版本：2.01</source>
        <translation>Version: 2.01</translation>
    </message>
    <message>
        <source>支持系统：WIN10,WIN11</source>
        <translation>Systems: WIN10, WIN11</translation>
    </message>
    <message>
        <source>目前支持：Ttianta皮肤，诗蓝皮肤，电玩巴士皮肤</source>
        <translation>Sites: Ttianta skins, Shilan skins, Dianwan Bashi skins</translation>
    </message>
    <message>
        <source>软件内核：IE内核</source>
        <translation>Engine: Internet Explorer</translation>
    </message>
    <message>
        <source>请尽量选择3月1日以后更新的皮肤下载，否则挂载后将出现游戏配置错误的情况。</source>
        <translation>Prefer skins updated after March 1; older ones cause game configuration errors after mounting.</translation>
    </message>
    <message>
        <source>若在网吧无法进行IE内核升级，可以直接点击下方的链接。</source>
        <translation>If you cannot update Internet Explorer (e.g. in an internet café), use the links below.</translation>
    </message>
    <message>
        <source>诗蓝</source>
        <translation>Shilan</translation>
    </message>
    <message>
        <source>电玩巴士</source>
        <translation>Dianwan Bashi</translation>
    </message>
</context>
</TS>
