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
    <name>update</name>
    <message>
        <source>QuillMark更新</source>
        <translation>QuillMark update</translation>
    </message>
    <message>
        <source>正在获取最新版本……</source>
        <translation>Looking for the newest version…</translation>
    </message>
    <message>
        <source>前往下载页面</source>
        <translation>Go to the download page</translation>
    </message>
    <message>
        <source>无法连接更新服务器，请稍后再试。</source>
        <translation>Cannot reach the update server. Please try again later.</translation>
    </message>
    <message>
        <source>QuillMark有新版本：%1
当前版本：3.2
请前往下载页面获取新版本。</source>
        <translation>A new version of QuillMark is out: %1
This version: 3.2
Get the new version from the download page.</translation>
    </message>
</context>
</TS>
