<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CompanionToken</name>
    <message>
        <source>请通过QuillMark启动本程序。</source>
        <translation>Please start this program from QuillMark.</translation>
    </message>
</context>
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
    <name>TimeText</name>
    <message>
        <source>按记录原样显示</source>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
</context>
<context>
    <name>popup</name>
    <message>
        <source>QuillMark公告</source>
        <translation>QuillMark notice</translation>
    </message>
    <message>
        <source>我知道了</source>
        <translation>Got it</translation>
    </message>
</context>
</TS>
